/*
 * Builds a two-column page whose panel shows either a scrolling form or two stacked buttons, as
 * formShown says at construction. There is no switching afterwards: the other state takes a new
 * instance. The button accessors return null while the form shows.
 */
#include "modules/loginPage/layouts/VelmoraDesktopLoginLayout.h"

#include "modules/loginPage/layouts/VelmoraDesktopAuthBrandPane.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthHeader.h"
#include "modules/loginPage/layouts/VelmoraDesktopAuthPanel.h"
#include "modules/loginPage/layouts/VelmoraDesktopBrandButtonStyles.h"
#include "modules/loginPage/layouts/VelmoraDesktopScrollableForm.h"

#include <QHBoxLayout>

VelmoraDesktopLoginLayout::VelmoraDesktopLoginLayout(const QString& brandImage, bool formShown, const QString& registerLabel,
                                                     const QString& loginLabel, std::function<void()> onRegister,
                                                     std::function<void()> onLogin, std::function<void()> onBack, QWidget* form,
                                                     const QColor& brandColor, QWidget* parent)
    : QWidget(parent)
{
    m_header = new VelmoraDesktopAuthHeader(brandColor, std::move(onBack), std::nullopt, formShown, QStringLiteral("velmora-desktop-back"));
    QWidget* content = nullptr;
    if (formShown) {
        content = new VelmoraDesktopScrollableForm(form, 440);
    } else {
        // A form passed while the buttons show is placed nowhere, so it is disposed of here and
        // the caller must not go on using it. Null is accepted.
        if (form)
            form->deleteLater();
        auto* buttons = new QWidget;
        auto* column = new QVBoxLayout(buttons);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(24);
        m_register = new VelmoraBrandButton(registerLabel, VelmoraDesktopBrandButtonStyles::filled());
        m_register->setObjectName(QStringLiteral("velmora-desktop-register"));
        // The button is also the context object, so the connection ends with it. Calling an empty
        // std::function would throw, hence the test before the call.
        QObject::connect(m_register, &QPushButton::clicked, m_register, [onRegister] {
            if (onRegister)
                onRegister();
        });
        m_login = new VelmoraBrandButton(loginLabel, VelmoraDesktopBrandButtonStyles::outlined());
        m_login->setObjectName(QStringLiteral("velmora-desktop-login"));
        QObject::connect(m_login, &QPushButton::clicked, m_login, [onLogin] {
            if (onLogin)
                onLogin();
        });
        column->addWidget(m_register);
        column->addWidget(m_login);
        // The column is at most 400 wide: an area of 700 gives min(400, 636) = 400, one of 420
        // gives 356.
        content = new VelmoraDesktopScrollableForm(buttons, 400);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new VelmoraDesktopAuthBrandPane(brandImage, brandColor, QStringLiteral("velmora-desktop-brand")), 5);
    row->addWidget(new VelmoraDesktopAuthPanel(brandColor, m_header, content), 7);
}
