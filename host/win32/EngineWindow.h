#pragma once

#include "EngineProject.h"
#include "MethodChannel.h"
#include "Win32Window.h"

#include "velmora_engine.h"

#include <memory>

// The main window: embeds the engine's view as its only child, registers the plug-ins, serves
// the window-layout channel and shows itself on the engine's first frame. WM_CLOSE closes it at
// once.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

protected:
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    EngineProject m_project;
    VelmoraViewControllerRef m_viewController = nullptr;
    std::unique_ptr<velmora::engine::MethodChannel> m_layoutChannel;
};

void RegisterPlatformPlugins(VelmoraEngineRef engine);
