// The stand-in host application: loads the plug-in library, starts it, builds a document,
// evaluates it and writes what it shows as Wavefront OBJ, then prints a summary.
//
//   sylvoApp [--plugin LIBRARY] [--output FILE.obj] [--import FILE.syl [--mode 2|3]]
//
// Exit status: 0 on success, 1 when a step fails, 2 for a wrong command line.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/app/documentView.h"
#include "host/app/objWriter.h"
#include "host/app/plantDocument.h"
#include "host/app/pluginLibrary.h"
#include "host/files/sceneImport.h"
#include "host/files/resource.h"
#include "host/interface/console.h"
#include "host/interface/timer.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/console.h"
#include "host/standin/evaluation.h"
#include "host/standin/resource.h"
#include "host/standin/sceneImport.h"
#include "host/standin/timer.h"

namespace {

const char* const PROGRAM = "sylvoApp";

struct Options {
    std::string plugin = SYLVO_PLUGIN_FILE;
    std::string output = SYLVO_DEFAULT_OUTPUT;
    std::string scene;  // the scene file to import; empty for the built-in plant
    long mode = 2;       // the scene loader's import mode
};

// The scene loader's plug-in id and its mode setting.
const LONG SCENE_LOADER_ID = 1009919;
const LONG SCENE_LOADER_MODE = 1004;

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: %s [--plugin LIBRARY] [--output FILE.obj] [--import FILE.syl [--mode 2|3]]\n"
                 "  --plugin  the plug-in library to load (default %s)\n"
                 "  --output  where the OBJ is written, its MTL beside it (default %s)\n"
                 "  --import  a scene file to import instead of building the plant\n"
                 "  --mode    the import mode: 2 one mesh (default), 3 live objects\n",
                 PROGRAM, SYLVO_PLUGIN_FILE, SYLVO_DEFAULT_OUTPUT);
}

// 0 to go on, else the exit status.
int parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            usage(stdout);
            return -1;
        }
        const bool plugin = std::strcmp(arg, "--plugin") == 0;
        const bool output = std::strcmp(arg, "--output") == 0;
        const bool scene = std::strcmp(arg, "--import") == 0;
        const bool mode = std::strcmp(arg, "--mode") == 0;
        const bool takesValue = plugin || output || scene || mode;
        if (takesValue && i + 1 < argc && argv[i + 1][0] != '\0') {
            const char* value = argv[++i];
            if (!mode) {
                (plugin ? options.plugin : output ? options.output : options.scene) = value;
                continue;
            }
            if (std::strcmp(value, "2") == 0 || std::strcmp(value, "3") == 0) {
                options.mode = value[0] - '0';
                continue;
            }
            std::fprintf(stderr, "%s: the mode must be 2 or 3, not '%s'\n", PROGRAM, value);
            usage(stderr);
            return 2;
        }
        std::fprintf(stderr, "%s: %s '%s'\n", PROGRAM, takesValue ? "missing value after" : "unknown argument", arg);
        usage(stderr);
        return 2;
    }
    return 0;
}

int failed(const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", PROGRAM, what.c_str());
    return 1;
}

typedef std::chrono::steady_clock Clock;

long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Imports the scene file into doc through the registered scene loader, as the host's file
// import does; false with the reason in error.
bool importScene(const Options& options, BaseDocument& doc, std::string& error) {
    PluginSceneLoader* loader = standin::sceneLoaderNode(SCENE_LOADER_ID);
    if (!loader) {
        error = "the plug-in registered no scene loader";
        return false;
    }
    loader->GetDataInstance()->SetLong(SCENE_LOADER_MODE, static_cast<LONG>(options.mode));
    const LONG result = MergeDocument(&doc, Filename(options.scene.c_str()), SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS);
    switch (result) {
        case FILEERROR_NONE:
            return true;
        case FILEERROR_OPEN:
            error = "cannot read the scene file " + options.scene;
            return false;
        case FILEERROR_UNKNOWN_TYPE:
            error = options.scene + " is no scene file (a .syl file beginning with \"Version 0.93\")";
            return false;
        default:
            error = "the scene file " + options.scene + " could not be imported (error " + std::to_string(result) + ")";
            return false;
    }
}

// Frees the document and ends the plug-in on every way out.
class Session {
public:
    explicit Session(standin::PluginLibrary& library) : _library(library) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        BaseDocument::Free(doc);
        // The loader's instance belongs to the plug-in's code, which goes with the library.
        standin::freeSceneLoaderNodes();
        if (started) standin::endPlugin(_library.entry());
    }
    bool started = false;
    BaseDocument* doc = nullptr;

private:
    standin::PluginLibrary& _library;
};

// The files a run reads, which no output may replace: the program, the plug-in library and
// the resources in the plug-in's folder, and the scene file imported.
std::vector<std::string> inputsOf(const std::filesystem::path& plugin, const std::string& scene) {
    std::vector<std::string> inputs = {"/proc/self/exe", plugin.string()};
    if (!scene.empty()) inputs.push_back(scene);
    std::error_code ec;
    const std::filesystem::path resources = plugin.parent_path() / "res";
    for (std::filesystem::recursive_directory_iterator it(resources, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) inputs.push_back(it->path().string());
    return inputs;
}

int run(const Options& options) {
    const Clock::time_point start = Clock::now();
    standin::setConsoleEcho(true);
    standin::useSteadyClock(true);

    std::string error;
    // A bare file name would make dlopen search the library path instead of the folder meant.
    std::error_code ec;
    const std::filesystem::path plugin = std::filesystem::absolute(options.plugin, ec);
    if (ec) return failed("cannot resolve the plug-in path " + options.plugin + ": " + ec.message());
    standin::PluginLibrary library;
    if (!library.open(plugin.string(), error)) return failed("cannot load the plug-in " + plugin.string() + ": " + error);
    // The plug-in finds its resources in the folder it was loaded from.
    standin::setPluginPath(Filename(plugin.parent_path().string().c_str()));
    Session session(library);
    if (!standin::startPlugin(library.entry(), &error)) return failed("the plug-in did not start: " + error);
    session.started = true;

    Clock::time_point step = Clock::now();
    session.doc = BaseDocument::Alloc();
    if (!session.doc) return failed("no document could be made");
    if (options.scene.empty()) {
        if (!standin::buildPlantDocument(*session.doc)) return failed("the document could not be built");
    } else if (!importScene(options, *session.doc, error)) {
        return failed(error);
    }
    const long long buildMs = msSince(step);

    step = Clock::now();
    if (!standin::EvaluateDocument(session.doc)) return failed("the document could not be evaluated");
    const long long evaluateMs = msSince(step);

    step = Clock::now();
    std::vector<standin::ShownObject> shown;
    if (!standin::collectShownObjects(*session.doc, shown, error)) return failed(error);
    standin::ObjCounts counts;
    if (!standin::writeObj(shown, options.output, counts, error, inputsOf(plugin, options.scene),
                           standin::collectShownMaterials(*session.doc)))
        return failed(error);
    const long long writeMs = msSince(step);
    if (counts.polygons == 0) return failed("the document shows no polygons");

    std::printf("\n%s: what the document shows\n", PROGRAM);
    std::printf("  objects   %ld\n", counts.objects);
    std::printf("  points    %ld\n", counts.points);
    std::printf("  polygons  %ld (%ld corners)\n", counts.polygons, counts.corners);
    if (counts.lines) std::printf("  lines     %ld (%ld points)\n", counts.lines, counts.linePoints);
    if (counts.skippedPolygons)
        std::printf("  skipped   %ld polygons naming no point of their object\n", counts.skippedPolygons);
    if (counts.skippedLines)
        std::printf("  skipped   %ld lines naming no point of their object or too short\n", counts.skippedLines);
    if (counts.nonFiniteCoordinates)
        std::printf("  not finite %ld coordinates, written as 0\n", counts.nonFiniteCoordinates);
    std::printf("  console   %zu lines\n", standin::consoleLineCount());
    std::printf("  time      build %lld ms, evaluation %lld ms, writing %lld ms, total %lld ms\n", buildMs,
                evaluateMs, writeMs, msSince(start));
    std::printf("  written   %s (materials %s)\n", options.output.c_str(),
                standin::materialPathFor(options.output).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit then fails the write, which leaves the earlier outputs, instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    Options options;
    const int status = parse(argc, argv, options);
    if (status != 0) return status < 0 ? 0 : status;
    return run(options);
}
