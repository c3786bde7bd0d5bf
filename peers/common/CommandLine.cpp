#include "peers/common/CommandLine.h"

#include <fstream>
#include <sstream>

namespace standin {

bool ReadScriptFile(const char* program, const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read the script %s\n", program, path.c_str());
        return false;
    }
    std::stringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return true;
}

}  // namespace standin
