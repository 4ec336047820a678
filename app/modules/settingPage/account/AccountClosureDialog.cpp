/*
 * Builds the account-closure form and keeps its look in step with the controller. The constructor
 * lays out two code rows, the password row and the action buttons, binding the text fields to text
 * controllers that AccountController owns, then observes the countdowns, the submitting flag and
 * the password's visibility. Clicks go to the controller, which changes those values, and
 * refresh() sets captions, colours, icon and spinner from them. The dialog holds no countdown or
 * submission state of its own.
 */
#include "modules/settingPage/account/AccountClosureDialog.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/account/AccountController.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FilledButton.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/Label.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Spinner.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "widget/AppImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Keeps the longest beginning that neither starts nor ends with a blank: a leading blank empties
// the field, a blank typed at the end is dropped at once.
class TrimmedPasswordFormatter : public toolkit::TextInputFormatter {
public:
    // Edits made one key at a time lose a blank as soon as it stands last: typing "a", a blank and
    // "b" gives "ab", while pasting "a b" keeps the inner blank and " ab" becomes empty.
    toolkit::TextEditingValue formatEditUpdate(const toolkit::TextEditingValue&, const toolkit::TextEditingValue& value) override
    {
        QString text = value.text;
        if (!text.isEmpty() && text.front().isSpace())
            text.clear();
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        // An edit that needed no trimming passes through whole, so the caret and selection stay
        // where the user put them; a trimmed one gets its caret at the end, where no old offset
        // can point past the shorter text.
        if (text == value.text)
            return value;
        toolkit::TextEditingValue out;
        out.text = text;
        out.selectionBase = out.selectionExtent = int(text.size());
        return out;
    }
};

// A code button beside its field: its caption wraps at the blanks inside the button where the row
// leaves it less room than one line needs, and the button grows in height to hold the lines; it
// is never narrower than the caption's longest word, so no word is cut. Measured by `offer`, the
// words the countdown's digits replace for a minute, so the row does not move meanwhile.
class ClosureCodeButton : public QPushButton {
public:
    explicit ClosureCodeButton(const QString& offer) : m_offer(offer)
    {
        // The hinted height is a floor the layout may exceed but not go below, and it depends on
        // the width given, since a narrower button wraps into more lines.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QSize sizeHint() const override
    {
        const int width = std::max(toolkit::scaledWidth(96), fontMetrics().horizontalAdvance(m_offer) + 2 * sidePadding);
        return QSize(width, heightForWidth(width));
    }
    QSize minimumSizeHint() const override
    {
        // Words of 30 and 52 px give 52 + 16 = 68 px; the height here is only the floor for one
        // line, and heightForWidth() supplies the real one.
        int widest = 0;
        for (const QString& word : m_offer.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, fontMetrics().horizontalAdvance(word));
        return QSize(widest + 2 * sidePadding, minimumLineHeight());
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QRect lines = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - 2 * sidePadding), 10000),
                                                       Qt::AlignCenter | Qt::TextWordWrap, m_offer);
        return std::max(minimumLineHeight(), lines.height() + 2 * endPadding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The sheet's fill and corners as the style draws them, then the caption in lines.
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Cleared so that the style draws no caption of its own under the wrapped one.
        option.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        painter.setPen(palette().color(QPalette::ButtonText));
        // Draws the current text, which may be digits, in the room measured for m_offer; the
        // paddings and wrap flags match those in heightForWidth(), so the idle caption breaks as
        // measured.
        painter.drawText(rect().adjusted(sidePadding, endPadding, -sidePadding, -endPadding), Qt::AlignCenter | Qt::TextWordWrap, text());
    }

private:
    static constexpr int sidePadding = 8;
    static constexpr int endPadding = 4;
    static int minimumLineHeight() { return toolkit::scaledWidth(36); }
    QString m_offer;
};

toolkit::TextField* codeField(const QString& hint, toolkit::TextEditingController* controller)
{
    auto* field = new toolkit::TextField;
    field->setPlaceholderText(hint);
    field->setLabel(hint);
    // The hint is read whole, never elided: the field is at least as wide as it (14 px text).
    QFont hintFont = field->font();
    hintFont.setPixelSize(14);
    field->setMinimumWidth(QFontMetrics(hintFont).horizontalAdvance(hint) + 16);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The input method hint only suggests a keypad to an on-screen keyboard; these formatters are
    // what hold the text to at most six digits.
    field->setFormatters({std::make_shared<toolkit::AllowFilter>(QStringLiteral("[0-9]")), std::make_shared<toolkit::LengthLimitingFormatter>(6)});
    field->setFixedHeight(toolkit::scaledWidth(40));
    toolkit::bindTextField(field, controller);
    return field;
}

}  // namespace

AccountClosureDialog::AccountClosureDialog(AccountController* controller, QWidget* parent) : QFrame(parent), c(controller)
{
    // The style sheet below selects the dialog by this name, which keeps the white rounded
    // background off its child widgets.
    setObjectName(QStringLiteral("accountClosureDialog"));
    toolkit::AccessibleRole dialogRole;
    dialogRole.role = QAccessible::Dialog;
    toolkit::setAccessibleRole(this, std::move(dialogRole));
    setAccessibleName(tr_(QStringLiteral("注销账号")));
    setAccessibleDescription(tr_(QStringLiteral("您将永久删除账户及所有数据，确定想要注销账号吗？")));
    setStyleSheet(QStringLiteral("#accountClosureDialog { background: white; border-radius: 8px; }"
                                 "QLineEdit { border: none; border-bottom: 1px solid #B5B5B5; font-size: 14px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(12);

    auto* title = new toolkit::Label(tr_(QStringLiteral("注销账号")));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(FontStyleConstant::font(600, 18));
    col->addWidget(title);
    auto* warning = new toolkit::Label(tr_(QStringLiteral("您将永久删除账户及所有数据，确定想要注销账号吗？")));
    warning->setWordWrap(true);
    warning->setFont(FontStyleConstant::font(400, 14));
    col->addWidget(warning);

    // The field takes the spare width and the button keeps to its hint; adding the row to col
    // makes the dialog the parent of both.
    auto codeRow = [col](toolkit::TextField* field, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1, Qt::AlignVCenter);
        row->addWidget(button, 0, Qt::AlignVCenter);
        col->addLayout(row);
    };
    m_emailFieldName = tr_(QStringLiteral("邮箱验证码"));
    m_phoneFieldName = tr_(QStringLiteral("手机验证码"));
    m_emailButton = codeButton(true, m_emailFieldName);
    codeRow(codeField(m_emailFieldName, c->emailCodeController), m_emailButton);
    m_phoneButton = codeButton(false, m_phoneFieldName);
    codeRow(codeField(m_phoneFieldName, c->phoneCodeController), m_phoneButton);

    m_password = new toolkit::TextField;
    m_password->setPlaceholderText(tr_(QStringLiteral("密码")));
    m_password->setLabel(tr_(QStringLiteral("密码")));
    m_password->setFixedHeight(toolkit::scaledWidth(40));
    m_password->setFormatters({std::make_shared<TrimmedPasswordFormatter>()});
    toolkit::bindTextField(m_password, c->passwordController);
    m_eye = new QPushButton;
    m_eye->setObjectName(QStringLiteral("passwordEye"));
    m_eye->setFlat(true);
    m_eye->setFixedSize(36, 36);
    m_eye->setCursor(Qt::PointingHandCursor);
    // A toggle named by what it does, ticked while the password shows: named as its field, a
    // reader would hear two "Password"s and not know which one takes the typing.
    m_eye->setCheckable(true);
    m_eye->setAccessibleName(tr_(QStringLiteral("显示密码")));
    connect(m_eye, &QPushButton::clicked, this, [this] {
        if (DoubleTapGuard::allows())
            c->passwordVisible = !c->passwordVisible();
        // A refused tap leaves the tick as the field shows.
        m_eye->setChecked(c->passwordVisible());
    });
    auto* pwRow = new QHBoxLayout;
    pwRow->addWidget(m_password, 1);
    pwRow->addWidget(m_eye);
    col->addLayout(pwRow);

    col->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    m_cancel = new toolkit::OutlinedButton(tr_(QStringLiteral("取消5")));
    m_cancel->setObjectName(QStringLiteral("closureCancel"));
    m_cancel->setFixedHeight(44);
    connect(m_cancel, &QPushButton::clicked, this, &AccountClosureDialog::cancel);
    m_submit = new toolkit::FilledButton(tr_(QStringLiteral("注销")));
    m_submit->setObjectName(QStringLiteral("closureSubmit"));
    m_submit->setFixedHeight(44);
    // A layout on the button itself centres the spinner over the place of the caption, which
    // refresh() empties while the spinner shows.
    auto* spinLayout = new QHBoxLayout(m_submit);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new toolkit::Spinner;
    m_spinner->setFixedSize(22, 22);
    m_spinner->setStyleSheet(QStringLiteral("color: white;"));
    spinLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    connect(m_submit, &QPushButton::clicked, this, [this] {
        if (!c->submitting() && DoubleTapGuard::allows())
            c->deleteAccount();
    });
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_submit, 1);
    col->addLayout(buttons);

    // Observed last because refresh() uses the buttons, eye, spinner and password field without
    // null checks, so all of them must exist by then.
    toolkit::observe(this, {&c->emailCountdown, &c->phoneCountdown, &c->submitting, &c->passwordVisible}, [this] { refresh(); });
}

void AccountClosureDialog::cancel()
{
    if (!c->submitting() && DoubleTapGuard::allows())
        toolkit::Navigator::instance().closePopup(this);
}

QPushButton* AccountClosureDialog::codeButton(bool email, const QString& fieldName)
{
    auto* button = new ClosureCodeButton(tr_(QStringLiteral("获取验证码1")));
    button->setObjectName(email ? QStringLiteral("emailCodeButton") : QStringLiteral("phoneCodeButton"));
    button->setCursor(Qt::PointingHandCursor);
    // Its sheet's fill would hide the style's faint focus frame: the keyboard's ring goes over it.
    toolkit::ringKeyboardFocus(button);
    // Never disabled: a tap while a code is pending or counting down only says so.
    connect(button, &QPushButton::clicked, this, [this, email] { email ? c->getEmailCode() : c->getPhoneCode(); });
    return button;
}

QSize AccountClosureDialog::sizeHint() const
{
    QWidget* host = toolkit::Navigator::instance().host();
    // With a 1000 px host the dialog is 800 px wide, without a host 400, and wider in either case
    // if its contents cannot shrink that far.
    const int width = std::max(host ? int(host->width() * 0.8) : 400, minimumSizeHint().width());
    // The warning and the code captions wrap, so the height must be asked for at this very width;
    // the frame's plain hint is the lower bound.
    return QSize(width, qMax(QFrame::sizeHint().height(), heightForWidth(width)));
}

void AccountClosureDialog::refresh()
{
    auto paint = [](QPushButton* button, int countdown, const QString& fieldName) {
        // 60 is the resting value that the controller's tick() restores after a countdown, so it
        // means the button offers a code; 59 down to 0 are shown as digits on grey.
        const bool idle = countdown == 60;
        const QString text = idle ? tr_(QStringLiteral("获取验证码1")) : QString::number(countdown);
        button->setText(text);
        button->setAccessibleName(toolkit::spokenJoin({fieldName, text}));
        button->setStyleSheet(idle ? QStringLiteral("QPushButton { background: #E6F1EB; color: " VELMORA_BRAND_BLUE_CSS "; border: none; border-radius: 4px; padding: 0 8px; }")
                                   : QStringLiteral("QPushButton { background: #7A7A7A; color: #F5F4F1; border: none; border-radius: 4px; padding: 0 8px; }"));
    };
    paint(m_emailButton, c->emailCountdown(), m_emailFieldName);
    paint(m_phoneButton, c->phoneCountdown(), m_phoneFieldName);

    const bool visible = c->passwordVisible();
    m_password->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    const int edge = 22;
    m_eye->setIcon(QIcon(AppImage::pixmap(visible ? QStringLiteral("images/visibility.png") : QStringLiteral("images/visibility_off.png"),
                                          QSize(edge, edge), devicePixelRatioF())));
    m_eye->setIconSize(QSize(edge, edge));
    // setChecked() does not emit clicked, so following passwordVisible here cannot toggle it back.
    m_eye->setChecked(visible);

    const bool busy = c->submitting();
    m_spinner->setVisible(busy);
    // The caption gives way to the spinner, while the accessible name is set separately so the
    // button keeps one when it has no text.
    m_submit->setText(busy ? QString() : tr_(QStringLiteral("注销")));
    m_submit->setAccessibleName(tr_(QStringLiteral("注销")));
}
