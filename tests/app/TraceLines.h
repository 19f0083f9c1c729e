#pragma once
// The trace as the program tests read it.

#include <sstream>
#include <string>
#include <vector>

namespace apptest {

/// The trace's lines without their time stamps.
inline std::vector<std::string> TraceLines(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find("] ") + 2));
    return lines;
}

}  // namespace apptest
