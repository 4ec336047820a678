#pragma once

#include <string>

namespace velmora::engine {

// The folder of the running executable, or empty when the system does not tell.
std::string executableDirectory();

// A relative project path is taken relative to `base` (the executable's folder), so that a start
// from another working directory neither fails nor picks up a file found there. An absolute path
// or an empty path stays as it is.
std::string resolveProjectPath(const std::string& path, const std::string& base);

}  // namespace velmora::engine
