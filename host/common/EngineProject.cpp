/*
 * Builds the engine's file paths from one data folder and lends the finished project to the
 * engine's C interface as raw pointers, without copying any text.
 */
#include "EngineProject.h"

EngineProject EngineProject::fromDataFolder(const std::string& dataFolder, char separator)
{
    EngineProject project;
    project.assetsPath = dataFolder + separator + "velmora_assets";
    project.icuDataPath = dataFolder + separator + "icudtl.dat";
    project.appLibraryPath = dataFolder + separator + "app.so";
    return project;
}

VelmoraEngineProject EngineProject::toEngineProject(std::vector<const char*>& argv) const
{
    // Clearing lets a vector be used again. The entries point into entryArguments, so changing
    // those strings afterwards leaves the C form dangling.
    argv.clear();
    for (const auto& argument : entryArguments)
        argv.push_back(argument.c_str());
    return {assetsPath.c_str(), icuDataPath.c_str(), appLibraryPath.c_str(), entryPoint.c_str(), int(argv.size()),
            argv.data()};
}
