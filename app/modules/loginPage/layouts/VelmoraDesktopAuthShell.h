#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class VelmoraDesktopAuthHeader;

// The wide layout of the account screens: the brand pane (5/12 of the width) beside the panel
// (7/12) with its header and the form. The form either fills the panel (lists that scroll by
// themselves) or sits in the centred, scrolling form column at most 440 wide.
class VelmoraDesktopAuthShell : public QWidget {
    Q_OBJECT
public:
    VelmoraDesktopAuthShell(const QString& brandImage, QWidget* form, std::function<void()> onBack, const std::optional<QString>& title,
                            const QColor& brandColor, bool fillForm, bool showBack, QWidget* parent = nullptr);

    VelmoraDesktopAuthHeader* header() const { return m_header; }

private:
    VelmoraDesktopAuthHeader* m_header;
};
