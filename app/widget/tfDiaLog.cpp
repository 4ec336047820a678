#include "widget/tfDiaLog.h"

#include "constant/AppColorConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FilledButton.h"
#include "toolkit/FocusTools.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Translations.h"
#include "toolkit/WrappingLabel.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppButtons.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QColor kMaterialRed = QColor::fromRgba(0xFFF44336);
}  // namespace

tfDiaLog::tfDiaLog(std::function<void()> callBack1, std::function<void()> callBack2, const QString& content, int type,
                   const QString& title, std::optional<QString> callBack1Text, std::optional<QColor> titleColor)
    : m_callBack1(std::move(callBack1)), m_callBack2(std::move(callBack2)), m_type(type)
{
    // A screen reader meets the dialog as a dialog (modal while it holds the keyboard), named by
    // its title, its question as the description, so the question is read when the dialog opens.
    toolkit::AccessibleRole dialogRole;
    dialogRole.role = QAccessible::Dialog;
    toolkit::setAccessibleRole(this, std::move(dialogRole));
    setObjectName(QStringLiteral("tfDiaLog"));
    setAccessibleName(title);
    if (type == 1 || type == 3)
        setAccessibleDescription(content);
    setStyleSheet(QStringLiteral("#tfDiaLog { background: white; border-radius: 8px; }"));

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);

    // Title, text and button labels break into lines wherever a language needs more room than
    // the dialog's width (a long Russian word, a Burmese phrase without blanks): the dialog grows
    // in height and shows every word.
    auto* titleLabel = new toolkit::WrappingLabel(title);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = titleLabel->font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::Medium);
    titleLabel->setFont(titleFont);
    QPalette pal = titleLabel->palette();
    pal.setColor(QPalette::WindowText, titleColor.value_or(kMaterialRed));
    titleLabel->setPalette(pal);
    layout->addWidget(titleLabel);

    const bool withContent = type == 1 || type == 3;
    if (withContent) {
        layout->addSpacing(16);
        auto* body = new toolkit::WrappingLabel(content);
        body->setObjectName(QStringLiteral("dialogContent"));
        body->setAlignment(Qt::AlignCenter);
        QFont bodyFont = body->font();
        bodyFont.setPixelSize(16);
        body->setFont(bodyFont);
        layout->addWidget(body);
    }
    layout->addSpacing(withContent ? 24 : 20);

    const QString confirmText = callBack1Text.value_or(tr_(QStringLiteral("确定27")));
    auto* confirm = AppButtons::filled(confirmText);
    confirm->setWrapsText(true);
    confirm->setMinimumHeight(50);
    confirm->setObjectName(QStringLiteral("dialogConfirm"));
    // The confirm button has the keyboard when the dialog opens, and Return presses it.
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &tfDiaLog::onConfirm);
    if (type == 1) {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        auto* cancel = AppButtons::outlined(tr_(QStringLiteral("取消15")));
        cancel->setObjectName(QStringLiteral("dialogCancel"));
        cancel->setWrapsText(true);
        cancel->setMinimumHeight(50);
        connect(cancel, &QPushButton::clicked, this, &tfDiaLog::onCancel);
        // Two equal halves whatever their labels' lengths: a longer label takes more lines, and
        // the row is as high as the taller of the two.
        for (QPushButton* half : {static_cast<QPushButton*>(cancel), static_cast<QPushButton*>(confirm)}) {
            QSizePolicy policy = half->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
            half->setSizePolicy(policy);
            row->addWidget(half, 1);
        }
        layout->addLayout(row);
    } else {
        layout->addWidget(confirm);
    }

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll->setFocusPolicy(Qt::NoFocus);
    // A window resized under the dialog resizes its column: the focused button stays in sight.
    toolkit::keepFocusInView(scroll);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    confirm->setFocus();
}

void tfDiaLog::setOptions(tfDiaLogOptions options)
{
    m_options = std::move(options);
    // Through the toolkit button, not QPushButton: the name a reader speaks changes with the caption.
    auto* cancel = findChild<toolkit::FilledButton*>(QStringLiteral("dialogCancel"));
    if (cancel && !m_options.cancelKey.isEmpty())
        cancel->setText(tr_(m_options.cancelKey));
    auto* confirm = findChild<QPushButton*>(QStringLiteral("dialogConfirm"));
    if (cancel && confirm) {
        // The default button is the one the dialog opens on and the one Return presses.
        confirm->setDefault(!m_options.destructive);
        cancel->setDefault(m_options.destructive);
        (m_options.destructive ? cancel : confirm)->setFocus();
    }
}

int tfDiaLog::maxWidthFor(double windowWidth)
{
    const double w = windowWidth - 48;
    if (w <= 320)
        return 320;
    if (w > 400)
        return 400;
    return int(w);
}

QSize tfDiaLog::sizeHint() const
{
    const QWidget* host = toolkit::Navigator::instance().host();
    const QSize window = host ? host->size() : QSize(800, 600);
    const int width = std::min(maxWidthFor(window.width()), std::max(0, window.width() - 48));
    const QWidget* column = findChild<QScrollArea*>()->widget();
    const int wanted = column->layout()->hasHeightForWidth() ? column->layout()->heightForWidth(width)
                                                             : column->sizeHint().height();
    const int height = std::min(wanted + 2, int(0.85 * window.height()));
    return QSize(width, height);
}

void tfDiaLog::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The scroll area decides on its bar from the viewport's width before its first layout, so a
    // column that fits would keep a useless bar; only a column taller than the dialog (a long text
    // in a low window) scrolls.
    auto* scroll = findChild<QScrollArea*>();
    const QLayout* column = scroll->widget()->layout();
    const int needed = column->hasHeightForWidth() ? column->heightForWidth(width()) : column->sizeHint().height();
    scroll->setVerticalScrollBarPolicy(needed <= height() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Tab stops on the text only when there is more of it to scroll to.
    scroll->setFocusPolicy(needed <= height() ? Qt::NoFocus : Qt::StrongFocus);
}

Future<QVariant> tfDiaLog::show(tfDiaLog* dialog)
{
    toolkit::PopupOptions options;
    options.barrierDismissible = dialog->m_options.dismissible;
    options.escapeClosesAsBack = dialog->m_options.backCloses;
    QPointer<tfDiaLog> self(dialog);
    options.mayDismiss = [self] {
        if (!self || !(self->m_options.dismissible || self->m_options.backCloses))
            return false;
        const toolkit::LoadingOverlay* overlay = toolkit::LoadingOverlay::instance();
        return !overlay || (!overlay->isShowingLoading() && !(self->m_options.refusedUnderToast && overlay->isShowingToast()));
    };
    return toolkit::Navigator::instance().showPopup(dialog, options);
}

void tfDiaLog::onConfirm()
{
    if (m_options.confirmUntil && m_options.confirmEveryTap) {
        if (m_options.guarded && !DoubleTapGuard::allows())
            return;
        QPointer<tfDiaLog> self(this);
        m_options.confirmUntil().then(this, [self](bool close) {
            if (close && self)
                toolkit::Navigator::instance().closePopup(self, QStringLiteral("refreshPage"));
        });
        return;
    }
    if (m_confirmRunning) {
        if (!m_work.isReady())
            return;
        // The work has settled and the user has seen its outcome (a refusal's toast), though
        // its answer has not reached the dialog yet: a confirm pressed now is a new try. A work
        // that succeeded closes the dialog, and its confirm is never sent again.
        if (!m_work.hasError() && m_work.result())
            return;
        m_confirmRunning = false;
    }
    if (m_options.guarded && !DoubleTapGuard::allows())
        return;
    if (m_options.confirmUntil) {
        m_confirmRunning = true;
        const int confirm = ++m_confirmCount;
        QPointer<tfDiaLog> self(this);
        m_work = m_options.confirmUntil();
        m_work.then(this, [self, confirm](bool close) {
            if (self->m_confirmCount != confirm)
                return;  // a later confirm runs now
            self->m_confirmRunning = false;
            if (close)
                toolkit::Navigator::instance().closePopup(self, QStringLiteral("refreshPage"));
        });
        m_work.onError(this, [self, confirm](std::exception_ptr) {
            if (self->m_confirmCount == confirm)
                self->m_confirmRunning = false;
        });
        return;
    }
    auto action = m_callBack1;
    toolkit::Navigator::instance().closePopup(this);
    if (action)
        action();
}

void tfDiaLog::onCancel()
{
    if (m_options.cancelGuarded.value_or(m_options.guarded) && !DoubleTapGuard::allows())
        return;
    auto action = m_callBack2;
    toolkit::Navigator::instance().closePopup(this);
    if (action)
        action();
}
