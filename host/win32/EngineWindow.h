#pragma once

#include "EngineProject.h"
#include "MethodChannel.h"
#include "Win32Window.h"

#include "velmora_engine.h"

#include <memory>

// The main window: embeds the engine's view as its only child, registers the plug-ins, serves
// the window-layout channel and shows itself on the engine's first frame. WM_CLOSE first asks the
// application, which may keep the window while a page holds unsaved entries.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

protected:
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;
    LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    // Closes for good: the application agreed, or asked for it.
    void CloseAgreed();

    EngineProject m_project;
    VelmoraViewControllerRef m_viewController = nullptr;
    std::unique_ptr<velmora::engine::MethodChannel> m_layoutChannel;
    std::unique_ptr<velmora::engine::MethodChannel> m_closeChannel;
    bool m_closeAgreed = false;
    static constexpr UINT_PTR kMayCloseTimer = 1;  // the limit on the answer to a close question
    bool m_closeAsked = false;  // a question is on its way: a second WM_CLOSE waits for its answer
    // Dropped with the engine, so that an answer arriving later finds the window gone.
    std::shared_ptr<int> m_alive;
};

void RegisterPlatformPlugins(VelmoraEngineRef engine);
