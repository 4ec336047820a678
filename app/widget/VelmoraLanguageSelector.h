#pragma once

#include "widget/VelmoraLanguageMenu.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

// The compact language button of the wide account header: a globe, the current language by its
// own name and a drop-down arrow, all in the foreground colour. A click, Space, Return or Enter
// opens its menu of the 18 languages; a choice goes through the double-tap guard to the locale
// service, which stores it and rebuilds the screens. Without a locale service the selector takes
// no space at all.
class VelmoraLanguageSelector : public QAbstractButton {
    Q_OBJECT
public:
    explicit VelmoraLanguageSelector(const QColor& foreground, QWidget* parent = nullptr);

    // Each language written in its own script; the same in every display language.
    static QString labelFor(const QString& canonicalKey);

    // Built on every opening, inside the selector's window.
    VelmoraLanguageMenu* openMenu();
    VelmoraLanguageMenu* menu() const { return m_menu; }
    // What a choice in the menu does.
    void choose(const QString& canonicalKey);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshFace();

    QColor m_foreground;
    bool m_hasService = false;
    QString m_label;
    QPointer<VelmoraLanguageMenu> m_menu;
};
