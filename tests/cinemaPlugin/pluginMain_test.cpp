#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cinemaPlugin/pluginMain.h"
#include "cinemaPlugin/sylvoUpdateFeedback.h"
#include "core/foundation/message.h"
#include "core/foundation/progress.h"
#include "host/interface/console.h"
#include "host/interface/pluginMessage.h"
#include "host/interface/registry.h"
#include "host/standin/console.h"
#include "host/standin/failureInjection.h"
#include "host/standin/pluginHost.h"
#include "host/standin/pluginMessage.h"
#include "host/standin/registry.h"
#include "tests/support/standinFixture.h"

namespace {

class Startup : public WithStandin {
protected:
    void TearDown() override {
        PluginEnd();
        classicSylvoPluginLoaded = 0;
        sy::msg.freeHandler();
        sy::progress.freeHandler();
        WithStandin::TearDown();
    }

    // The registrations as "kind id" texts, in order.
    static std::vector<std::string> registered() {
        std::vector<std::string> out;
        for (const standin::Registration& r : standin::registrations())
            out.push_back(std::to_string(static_cast<int>(r.kind)) + " " + std::to_string(r.id));
        return out;
    }

    static std::string entry(standin::PluginKind kind, LONG id) {
        return std::to_string(static_cast<int>(kind)) + " " + std::to_string(id);
    }
};

// "// Sylvo 4.4 (Mmm dd yyyy) loaded.", the date as the compiler writes it (a day below 10
// padded with a blank).
bool isBanner(const std::string& line) {
    return std::regex_match(line, std::regex(R"(// Sylvo 4\.4 \([A-Z][a-z]{2} [ 123][0-9] [0-9]{4}\) loaded\.)"));
}

TEST_F(Startup, RegistersInOrderThenPrintsTheBanner) {
    ASSERT_TRUE(loadProjectResources());
    EXPECT_TRUE(PluginStart());
    EXPECT_EQ(standin::debugLines(), std::vector<std::string>{"Sylvo 4.4"});
    ASSERT_EQ(standin::consoleLines().size(), 1u);
    EXPECT_TRUE(isBanner(standin::consoleLines()[0])) << standin::consoleLines()[0];
    // The curve type's description and class, its editor widget's library and GUI, the data
    // tag, the layout and help commands and the three separators, then the Branch,
    // Phyllotaxis, Variation, Hydra, Curvature spline, Tropism and Deviation objects, the
    // grass tag, and after the banner the About command, then the scene loader's description
    // and the scene loader, last.
    const std::vector<std::string> expected = {
        entry(standin::PluginKind::DESCRIPTION, 1010405), entry(standin::PluginKind::CUSTOM_DATA_TYPE, 1010405),
        entry(standin::PluginKind::LIBRARY, 1010406),     entry(standin::PluginKind::CUSTOM_GUI, 1010406),
        entry(standin::PluginKind::TAG, 1011272),         entry(standin::PluginKind::COMMAND, 1011501),
        entry(standin::PluginKind::COMMAND, 1011969),     entry(standin::PluginKind::COMMAND, 1011610),
        entry(standin::PluginKind::COMMAND, 1011611),     entry(standin::PluginKind::COMMAND, 1011612),
        entry(standin::PluginKind::OBJECT, 1009761),      entry(standin::PluginKind::OBJECT, 1009762),
        entry(standin::PluginKind::OBJECT, 1011514),      entry(standin::PluginKind::OBJECT, 1010598),
        entry(standin::PluginKind::OBJECT, 1011291),      entry(standin::PluginKind::OBJECT, 1011500),
        entry(standin::PluginKind::OBJECT, 1015132),      entry(standin::PluginKind::TAG, 1019021),
        entry(standin::PluginKind::COMMAND, 1011502),     entry(standin::PluginKind::DESCRIPTION, 1011638),
        entry(standin::PluginKind::SCENE_LOADER, 1009919)};
    EXPECT_EQ(registered(), expected);
    // Never the attractor object and its gizmo tag.
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::OBJECT, 1011498), nullptr);
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::TAG, 1011499), nullptr);
    EXPECT_NE(updateFeedback, nullptr);

    // The core's sinks now reach the console.
    sy::msg.error("core fault");
    EXPECT_EQ(standin::consoleLines().back(), "Sylvo Error: core fault");
}

TEST_F(Startup, ARefusedTropismLeavesTheDeviationUnregistered) {
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(1011500);
    EXPECT_FALSE(PluginStart());
    EXPECT_NE(standin::findRegistration(standin::PluginKind::OBJECT, 1010598), nullptr);
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::OBJECT, 1015132), nullptr);
    EXPECT_TRUE(standin::consoleLines().empty());
}

// The commands' titles keep their prefixes, so they are the only registrations without titles.
TEST_F(Startup, WithoutTitlesRegistersOnlyTheCommandsAndStillStarts) {
    EXPECT_TRUE(PluginStart());
    const std::vector<std::string> expected = {
        entry(standin::PluginKind::COMMAND, 1011501), entry(standin::PluginKind::COMMAND, 1011969),
        entry(standin::PluginKind::COMMAND, 1011610), entry(standin::PluginKind::COMMAND, 1011611),
        entry(standin::PluginKind::COMMAND, 1011612), entry(standin::PluginKind::COMMAND, 1011502)};
    EXPECT_EQ(registered(), expected);
    ASSERT_EQ(standin::consoleLines().size(), 1u);
    EXPECT_TRUE(isBanner(standin::consoleLines()[0]));
}

// The separators' results are ignored; the About command, after the banner, answers start-up.
TEST_F(Startup, SeparatorsDoNotStopStartupAndAboutAnswersIt) {
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(1011611);
    EXPECT_TRUE(PluginStart());
    EXPECT_NE(standin::findRegistration(standin::PluginKind::TAG, 1019021), nullptr);

    PluginEnd();
    standin::reset();
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(1011502);
    EXPECT_FALSE(PluginStart());
    ASSERT_EQ(standin::consoleLines().size(), 1u);
    EXPECT_TRUE(isBanner(standin::consoleLines()[0]));

    PluginEnd();
    standin::reset();
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(1011969);  // the help command: before every object
    EXPECT_FALSE(PluginStart());
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::OBJECT, 1009761), nullptr);
    EXPECT_TRUE(standin::consoleLines().empty());
}

TEST_F(Startup, TheSceneLoaderComesLastAndAnswersForStartup) {
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(1009919);
    EXPECT_FALSE(PluginStart());
    // Everything before it is registered.
    EXPECT_NE(standin::findRegistration(standin::PluginKind::COMMAND, 1011502), nullptr);
}

TEST_F(Startup, ARefusedRegistrationEndsStartupBeforeTheBanner) {
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(1010406);  // the curve editor widget
    EXPECT_FALSE(PluginStart());
    EXPECT_TRUE(standin::consoleLines().empty());
    // What was registered before the refusal stays with the host.
    const std::vector<std::string> expected = {entry(standin::PluginKind::DESCRIPTION, 1010405),
                                               entry(standin::PluginKind::CUSTOM_DATA_TYPE, 1010405)};
    EXPECT_EQ(registered(), expected);
}

TEST_F(Startup, ARefusedObjectEndsStartupWithTheObjectsBeforeIt) {
    ASSERT_TRUE(loadProjectResources());
    standin::refuseRegistration(1009762);  // the Phyllotaxis
    EXPECT_FALSE(PluginStart());
    EXPECT_TRUE(standin::consoleLines().empty());
    const std::vector<std::string> got = registered();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), entry(standin::PluginKind::OBJECT, 1009761));
    EXPECT_EQ(standin::findRegistration(standin::PluginKind::OBJECT, 1011291), nullptr);
}

// Every rebuild reports through the feedback object, so without it nothing is registered.
TEST_F(Startup, NoFeedbackObjectRefusesStartupAtOnce) {
    ASSERT_TRUE(loadProjectResources());
    standin::failNext(standin::AllocKind::MEMORY);
    EXPECT_FALSE(PluginStart());
    EXPECT_EQ(updateFeedback, nullptr);
    EXPECT_TRUE(standin::registrations().empty());
    EXPECT_TRUE(standin::consoleLines().empty());
}

TEST_F(Startup, EndFreesTheFeedbackObjectOnce) {
    PluginEnd();  // before any start
    EXPECT_EQ(updateFeedback, nullptr);
    ASSERT_TRUE(PluginStart());
    ASSERT_NE(updateFeedback, nullptr);
    PluginEnd();
    EXPECT_EQ(updateFeedback, nullptr);
    PluginEnd();
    EXPECT_EQ(updateFeedback, nullptr);
}

TEST_F(Startup, MessageZeroAnswersTheInterfaceVersion) {
    int version = 0;
    EXPECT_TRUE(PluginMessage(0, &version));
    EXPECT_EQ(version, 110);
    // Without an int to write into, nothing is written.
    EXPECT_TRUE(PluginMessage(0, nullptr));
}

TEST_F(Startup, MessageOneLoadsTheResources) {
    standin::setPluginPath(Filename("/nonexistent/plugin/folder"));
    EXPECT_FALSE(PluginMessage(1, nullptr));
    EXPECT_FALSE(GeLoadString(10028).Content());
    standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
    EXPECT_TRUE(PluginMessage(1, nullptr));
    EXPECT_EQ(GeLoadString(10028), String("Curve"));
}

TEST_F(Startup, TheCompanionIsAnsweredEachTimeItAnnouncesItself) {
    EXPECT_TRUE(PluginMessage(1011616, nullptr));
    EXPECT_EQ(classicSylvoPluginLoaded, 1);
    EXPECT_TRUE(PluginMessage(1011616, nullptr));
    EXPECT_EQ(classicSylvoPluginLoaded, 1);
    const auto& sent = standin::sentPluginMessages();
    ASSERT_EQ(sent.size(), 2u);
    for (const standin::SentMessage& m : sent) {
        EXPECT_EQ(m.id, 1011618);
        EXPECT_EQ(m.data, nullptr);
    }
}

TEST_F(Startup, OtherMessagesAreDeclined) {
    int data = 7;
    for (LONG id : {-1, 2, 1011618, 1011639, 1011617}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(PluginMessage(id, &data));
    }
    EXPECT_EQ(data, 7);
    EXPECT_TRUE(standin::sentPluginMessages().empty());
    EXPECT_EQ(classicSylvoPluginLoaded, 0);
}

// The host's side: the version, the resources, then start-up, all through c4d_main.
TEST_F(Startup, TheHostStartsAndEndsThePluginThroughItsEntry) {
    standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
    std::string error;
    LONG version = 0;
    ASSERT_TRUE(standin::startPlugin(&c4d_main, &error, &version)) << error;
    EXPECT_EQ(version, 110);
    EXPECT_NE(standin::findRegistration(standin::PluginKind::CUSTOM_DATA_TYPE, 1010405), nullptr);
    ASSERT_EQ(standin::consoleLines().size(), 1u);
    EXPECT_TRUE(isBanner(standin::consoleLines()[0]));

    EXPECT_TRUE(standin::sendPluginMessage(&c4d_main, 1011616, nullptr));
    EXPECT_EQ(classicSylvoPluginLoaded, 1);
    EXPECT_FALSE(standin::sendPluginMessage(&c4d_main, 5, nullptr));
    EXPECT_EQ(c4d_main(99, 0, nullptr), 0);  // an action the entry does not know

    standin::endPlugin(&c4d_main);
    EXPECT_EQ(updateFeedback, nullptr);
}

TEST_F(Startup, TheHostDoesNotStartAPluginWithoutItsResources) {
    standin::setPluginPath(Filename("/nonexistent/plugin/folder"));
    std::string error;
    EXPECT_FALSE(standin::startPlugin(&c4d_main, &error));
    EXPECT_NE(error.find("message 1"), std::string::npos) << error;
    EXPECT_TRUE(standin::debugLines().empty());  // never started
    EXPECT_EQ(updateFeedback, nullptr);
}

TEST_F(Startup, TheHostRefusesAStartupThatFails) {
    standin::setPluginPath(Filename(SYLVO_SOURCE_DIR));
    standin::refuseRegistration(1010406);
    std::string error;
    EXPECT_FALSE(standin::startPlugin(&c4d_main, &error));
    EXPECT_NE(error.find("start-up"), std::string::npos) << error;
}

}  // namespace
