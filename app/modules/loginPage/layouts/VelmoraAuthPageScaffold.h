#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// The frame of every screen before sign-in: builds the wide (split) page while the window is at
// least 600 wide and not taller than wide, else the compact page, and switches at once when a
// resize crosses that line. The screen's state lives in its controller, so nothing is lost.
class VelmoraAuthPageScaffold : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;
    VelmoraAuthPageScaffold(Builder compact, Builder split, QWidget* parent = nullptr);

    bool isSplit() const { return m_isSplit; }
    QWidget* page() const { return m_page; }

private:
    void choose(bool force);
    void settleFocus();

    Builder m_compactBuilder;
    Builder m_splitBuilder;
    QPointer<QWidget> m_page;
    bool m_isSplit = false;
};
