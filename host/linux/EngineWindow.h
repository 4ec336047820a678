#pragma once

#include "EngineProject.h"
#include "MethodChannel.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// The main window: embeds the engine's view as its only child (always covering the client area),
// registers the plug-ins, serves the window-layout channel and shows itself on the engine's first
// frame. Closing it closes it at once, dropping the channel first, then the engine.
class EngineWindow : public QWidget {
    Q_OBJECT
public:
    explicit EngineWindow(EngineProject project);
    ~EngineWindow() override;

    // Creates the engine and the view; false when either cannot be had.
    bool create(const QString& title, QPoint origin, QSize size);
    // Brings the window forward at another start's request.
    void bringToFront();
    // The engine's messenger while the engine runs, else null.
    VelmoraMessengerRef messenger() const;

signals:
    // After every layout the handler applied, with the new client size in physical pixels.
    void layoutApplied(QSize clientSize);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void destroyEngine();

    EngineProject m_project;
    QPointer<class DesktopTheme> m_theme;
    VelmoraViewControllerRef m_controller = nullptr;
    std::unique_ptr<velmora::engine::MethodChannel> m_layoutChannel;
};

void RegisterPlatformPlugins(VelmoraEngineRef engine);
