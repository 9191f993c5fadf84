#pragma once
// Reading back an OBJ file the stand-in application wrote: its lines by keyword.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ObjFile {
    bool read = false;
    std::vector<std::string> objects;             // names of the "o" lines
    std::vector<std::vector<double>> vertices;    // "v" lines
    std::vector<std::vector<long long>> faces;    // "f" lines, indices as written (from 1)
    std::vector<std::vector<long long>> lines;    // "l" lines, likewise
    std::vector<std::string> materialLibraries;   // "mtllib" lines
    std::vector<std::string> materialsUsed;       // "usemtl" lines
};

inline ObjFile readObj(const std::string& path) {
    ObjFile obj;
    std::ifstream in(path);
    if (!in) return obj;
    obj.read = true;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "o") {
            std::string name;
            words >> name;
            obj.objects.push_back(name);
        } else if (key == "v") {
            std::vector<double> v;
            for (double x; words >> x;) v.push_back(x);
            obj.vertices.push_back(v);
        } else if (key == "f" || key == "l") {
            std::vector<long long> f;
            for (long long i; words >> i;) f.push_back(i);
            (key == "f" ? obj.faces : obj.lines).push_back(f);
        } else if (key == "mtllib" || key == "usemtl") {
            std::string name;
            words >> name;
            (key == "mtllib" ? obj.materialLibraries : obj.materialsUsed).push_back(name);
        }
    }
    return obj;
}
