#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class VelmoraBrandButton;
class VelmoraDesktopAuthHeader;

// The wide page of the sign-in screen: the brand pane beside a panel that shows either the two
// landing buttons (register above log in) or the sign-in form, with a back arrow in the header
// only while the form shows.
class VelmoraDesktopLoginLayout : public QWidget {
    Q_OBJECT
public:
    VelmoraDesktopLoginLayout(const QString& brandImage, bool formShown, const QString& registerLabel, const QString& loginLabel,
                              std::function<void()> onRegister, std::function<void()> onLogin, std::function<void()> onBack, QWidget* form,
                              const QColor& brandColor, QWidget* parent = nullptr);

    VelmoraDesktopAuthHeader* header() const { return m_header; }
    VelmoraBrandButton* registerButton() const { return m_register; }
    VelmoraBrandButton* loginButton() const { return m_login; }

private:
    VelmoraDesktopAuthHeader* m_header;
    VelmoraBrandButton* m_register = nullptr;
    VelmoraBrandButton* m_login = nullptr;
};
