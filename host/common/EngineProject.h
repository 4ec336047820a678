#pragma once

#include "velmora_engine.h"

#include <string>
#include <vector>

// What the host hands to the engine; the paths stay relative to the executable's folder.
struct EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string appLibraryPath;
    std::string entryPoint;  // empty: the application's default entry
    std::vector<std::string> entryArguments;

    static EngineProject fromDataFolder(const std::string& dataFolder, char separator);
    // The project in the engine's C form; it points into this object and into `argv`, which
    // must outlive it.
    VelmoraEngineProject toEngineProject(std::vector<const char*>& argv) const;
};
