#include "toolkit/OnDemandLibrary.h"

#include <QLibrary>

namespace toolkit {

OnDemandLibrary::OnDemandLibrary(const QString& name, int version) : m_library(std::make_unique<QLibrary>(name, version))
{
}

OnDemandLibrary::OnDemandLibrary(const QString& path) : m_library(std::make_unique<QLibrary>(path)) {}

// The library stays loaded for the rest of the run: functions read from it may be held anywhere.
OnDemandLibrary::~OnDemandLibrary() = default;

bool OnDemandLibrary::load()
{
    return m_library->isLoaded() || m_library->load();
}

void* OnDemandLibrary::address(const char* symbol)
{
    if (!load())
        return nullptr;
    return reinterpret_cast<void*>(m_library->resolve(symbol));
}

}  // namespace toolkit
