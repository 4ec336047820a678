/*
 * Builds the prompt's two texts and its buttons, and passes clicks on as the cancelled and
 * confirmed signals. A click does not close the widget here, so whoever listens to the signals has
 * to; only Escape on an optional prompt closes it directly.
 */
#include "services/update/UpdatePromptDialog.h"

#include "toolkit/Navigator.h"
#include "toolkit/Translations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UpdatePromptDialog::UpdatePromptDialog(bool forced, QWidget* parent) : QWidget(parent), m_forced(forced)
{
    setObjectName(QStringLiteral("updatePrompt"));
    setAutoFillBackground(true);
    // Lets the widget itself take the keyboard focus, by click or Tab, so that Escape reaches
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(tr_(QStringLiteral("安装包下载完成")), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* content = new QLabel(tr_(QStringLiteral("是否立即安装")), this);
    content->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(content);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // A forced prompt has no cancel button, so cancelButton() returns null there.
    if (!forced) {
        m_cancel = new QPushButton(tr_(QStringLiteral("取消15")), this);
        m_cancel->setAccessibleName(m_cancel->text());
        buttons->addWidget(m_cancel);
        connect(m_cancel, &QPushButton::clicked, this, &UpdatePromptDialog::cancelled);
    }
    m_confirm = new QPushButton(tr_(QStringLiteral("确定27")), this);
    m_confirm->setAccessibleName(m_confirm->text());
    m_confirm->setDefault(true);
    buttons->addWidget(m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, &UpdatePromptDialog::confirmed);
    layout->addLayout(buttons);
    setMinimumWidth(280);
}

void UpdatePromptDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Closing this way emits neither signal from here.
        if (!m_forced)
            toolkit::Navigator::instance().closePopup(this);
        // Accepted in the forced case as well, so the key does not travel on to the parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
