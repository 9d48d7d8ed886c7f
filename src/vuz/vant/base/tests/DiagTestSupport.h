#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// A fresh folder under the test area (VANT_TEST_TMP, else /tmp) for one test.
inline std::string MakeTestFolder(const char* prefix = "vant_diag") {
    const char* root = std::getenv("VANT_TEST_TMP");
    std::string base = root && *root ? root : "/tmp";
    std::string command = "mkdir -p '" + base + "'";
    if (std::system(command.c_str()) != 0)
        base = "/tmp";
    std::string pattern = base + "/" + prefix + "_XXXXXX";
    if (!mkdtemp(pattern.data()))
        return base;
    return pattern;
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}
