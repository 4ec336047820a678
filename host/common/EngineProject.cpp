#include "EngineProject.h"

EngineProject EngineProject::fromDataFolder(const std::string& dataFolder, char separator)
{
    EngineProject project;
    project.assetsPath = dataFolder + separator + "velmora_assets";
    project.icuDataPath = dataFolder + separator + "icudtl.dat";
    project.appLibraryPath = dataFolder + separator + "app.so";
    return project;
}
