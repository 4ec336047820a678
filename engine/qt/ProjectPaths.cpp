/*
 * Finds the running executable's folder through /proc and resolves project paths against a base
 * folder.
 */
#include "ProjectPaths.h"

#include <filesystem>
#include <system_error>

namespace velmora::engine {

std::string executableDirectory()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty())
        return {};
    return self.parent_path().string();
}

std::string resolveProjectPath(const std::string& path, const std::string& base)
{
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute())
        return path;
    // With base "/opt/app/bin", "../lib/app.so" becomes "/opt/app/lib/app.so"; the disk is not
    // consulted.
    return (std::filesystem::path(base) / p).lexically_normal().string();
}

}  // namespace velmora::engine
