#pragma once

#include <QTimer>
#include <QWidget>

namespace toolkit {
class LoadingOverlay;
}

// The root of the interface inside the engine's view: the page host with the route stack, and
// above it the loading and toast overlay. It re-chooses the design size whenever the window
// size changes and rebuilds the pages.
class VelmoraRootApp : public QWidget {
    Q_OBJECT
public:
    explicit VelmoraRootApp(QWidget* parent = nullptr);

    // Opens the initial route through the guard; the routing callback runs from then on.
    void start();
    QWidget* pageHost() const { return m_pageHost; }
    toolkit::LoadingOverlay* overlay() const { return m_overlay; }

    static void applyDesignSize(const QSizeF& windowSize);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_pageHost;
    toolkit::LoadingOverlay* m_overlay;
    QTimer m_rebuild;
};

// Installs the routes, the routing callback and the language hooks on the navigator.
void configureNavigator(QWidget* pageHost);
