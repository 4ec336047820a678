/*
 * Lays out the review editor: a row of stars, the topic field and the comment box, with Save in
 * the bar. The inputs write straight into the controller, the stars into level and the texts into
 * their text controllers, so Save has nothing to collect and just calls addComment(). In the other
 * direction, a change of level redraws the stars and their label, and a change of text refreshes
 * its counter. The controller's onInit() must have run first, because the title and the comment's
 * opening text are read once during construction.
 */
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/ReviewStars.h"
#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddController.h"
#include "toolkit/FocusTools.h"
#include "toolkit/InputHold.h"
#include "toolkit/Label.h"
#include "toolkit/LengthLimitingFormatter.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/input/InputFormatters.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A grey star, or the star in its own colours when it lies within the level.
QIcon starIcon(bool lit)
{
    QPixmap star = AppImage::pixmap(QStringLiteral("./images/3.0x/commentStar3x.png"), QSize(16, 16), 2.0);
    if (!lit) {
        QPainter p(&star);
        // SourceIn keeps the picture's transparency and replaces its colour, so the star's shape
        // turns grey and the area around it stays clear.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(star.rect(), QColor::fromRgba(0xFF7A7A7A));
    }
    return QIcon(star);
}

// The multi-line comment: at most 200 characters, and never a text that begins with a blank.
class CommentEdit : public QPlainTextEdit {
public:
    explicit CommentEdit(toolkit::TextEditingController* controller) : m_controller(controller)
    {
        // The opening text is set before the signal is connected, so loading a review neither runs
        // the filter nor writes back to the controller.
        setPlainText(controller->text());
        m_last = controller->text();
        connect(this, &QPlainTextEdit::textChanged, this, [this] { filter(); });
    }

private:
    // The box reports a change after it has happened, so the new text is compared with the last
    // accepted one and put right afterwards. With 200 characters in the box and one more typed,
    // the chain receives 201 and returns 200; the two differ, so the box is rewritten and the
    // controller gets the 200.
    void filter()
    {
        const QString text = toPlainText();
        // The earlier caret is not recorded, so the old value places it at the end of its text.
        toolkit::TextEditingValue oldValue {m_last, int(m_last.size()), int(m_last.size())};
        const int caret = textCursor().position();
        toolkit::TextEditingValue newValue {text, caret, caret};
        toolkit::FormatterList chain {std::make_shared<RegexFormatter>(), std::make_shared<toolkit::LengthLimitingFormatter>(200)};
        const toolkit::TextEditingValue out = toolkit::applyFormatters(chain, oldValue, newValue);
        // Rewriting only on a difference matters: setPlainText() resets the caret and clears the
        // undo history, which would disturb ordinary typing.
        if (out.text != text) {
            // Without the blocker setPlainText() would emit textChanged and enter filter() again.
            QSignalBlocker block(this);
            setPlainText(out.text);
            QTextCursor cursor = textCursor();
            // QTextCursor refuses a position past the end, which would leave the caret at the
            // start of the new text, so it is capped at the length.
            cursor.setPosition(qMin(int(out.text.size()), out.selectionExtent));
            setTextCursor(cursor);
        }
        m_last = out.text;
        // The controller receives the filtered text, so its counter and the saved body match what
        // the box shows.
        m_controller->setText(out.text);
    }

    toolkit::TextEditingController* m_controller;
    // The text accepted last, passed to the formatters as the old value.
    QString m_last;
};

// "n/limit" under a field: how much of its length is used.
QLabel* lengthCounter(toolkit::TextEditingController* controller, int limit, const char* name)
{
    auto* counter = new toolkit::Label;
    counter->setObjectName(QString::fromLatin1(name));
    counter->setFont(FontStyleConstant::fontStylew400_12());
    counter->setStyleSheet(QStringLiteral("color: #808080;"));
    counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two.
    auto show = [counter, controller, limit] { counter->setText(QStringLiteral("%1/%2").arg(controller->text().size()).arg(limit)); };
    // The connection below reacts to later changes only; this call shows the opening length, such
    // as "12/200" for a review of 12 characters.
    show();
    // The counter is the context object, so the connection ends with the label whose pointer the
    // lambda holds.
    QObject::connect(controller, &toolkit::TextEditingController::changed, counter, show);
    return counter;
}

}  // namespace

ServiceCommentAddView::ServiceCommentAddView(QWidget* parent) : QWidget(parent), c(toolkit::find<ServiceCommentAddController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(c->title);
    frame->setBarColors(AppColorConstant::brandBlue, QColor::fromRgba(0xFFF5F4F1));
    frame->setBarElevated(false);
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    QPushButton* save = AppButtons::titleAction(tr_(QStringLiteral("保存")), QStringLiteral("saveComment"));
    save->setFont(FontStyleConstant::fontStylew600_18());
    connect(save, &QPushButton::clicked, this, [this] {
        // The guard filters taps before the controller is asked; addComment() has its own check of
        // saving for taps that come while a post is under way.
        if (DoubleTapGuard::allows())
            c->addComment();
    });
    frame->addAction(save);
    layout->addWidget(frame);

    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(toolkit::scaledWidth(16), toolkit::scaledWidth(12), toolkit::scaledWidth(16), toolkit::scaledWidth(12));
    col->setSpacing(toolkit::scaledWidth(12));
    col->addWidget(starPart());
    col->addWidget(getTopic());
    col->addWidget(commentPart());
    col->addStretch();
    // Nothing typed or picked while the review is sent: the answer confirms what was sent.
    toolkit::holdInputWhile(list, c->saving);
    scroll->setWidget(list);
    frame->setBody(scroll);
}

// Star i stands for level i + 1: a click on the third star (i = 2) sets level 3, and the observer
// then lights stars 0, 1 and 2. No star sets level 0, so a rating once given can be changed but
// not taken back here.
QWidget* ServiceCommentAddView::starPart()
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    std::vector<QToolButton*> stars;
    for (int i = 0; i < ReviewStars::maximum; ++i) {
        auto* star = new QToolButton;
        star->setObjectName(QStringLiteral("star%1").arg(i + 1));
        star->setAccessibleName(QString::number(i + 1));
        star->setAutoRaise(true);
        star->setIconSize(QSize(16, 16));
        star->setCursor(Qt::PointingHandCursor);
        connect(star, &QToolButton::clicked, this, [this, i] { c->level = i + 1; });
        h->addWidget(star);
        stars.push_back(star);
    }
    // The layout already puts its spacing of 4 between the last star and the label, so 8 more make
    // a gap of 12.
    h->addSpacing(12 - 4);
    auto* label = new toolkit::Label;
    label->setObjectName(QStringLiteral("levelLabel"));
    label->setFont(FontStyleConstant::fontStylew400_12());
    h->addWidget(label);
    h->addStretch();
    // The observer keeps its own copy of the star pointers, as the local vector is gone when level
    // changes later. It reads stars[0] to stars[4], so the row must hold at least five.
    toolkit::observe(row, {&c->level}, [this, stars, label] {
        for (int i = 0; i < 5; ++i)
            stars[size_t(i)]->setIcon(starIcon(i < c->level()));
        // value() returns an empty string for an index outside the list, where operator[] would
        // not be allowed.
        label->setText(c->levelLabels.value(c->level()));
    });
    return row;
}

QWidget* ServiceCommentAddView::getTopic()
{
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* caption = new toolkit::Label(tr_(QStringLiteral("主题")));
    caption->setFont(FontStyleConstant::fontStylew400_12());
    caption->setStyleSheet(QStringLiteral("color: #808080;"));
    auto* field = new toolkit::TextField;
    field->setObjectName(QStringLiteral("subjectField"));
    field->setAccessibleName(tr_(QStringLiteral("主题")));  // the caption above names it on screen
    field->setFont(FontStyleConstant::fontStylew400_16());
    // The limit of 100 appears again in the counter below; the two must be changed together.
    field->setFormatters({std::make_shared<toolkit::LengthLimitingFormatter>(100)});
    toolkit::bindTextField(field, c->subjectController);
    v->addWidget(caption);
    v->addWidget(field);
    v->addWidget(lengthCounter(c->subjectController, 100, "subjectCounter"));
    return box;
}

QWidget* ServiceCommentAddView::commentPart()
{
    // The box takes the controller's text once and from then on only writes to it, so a later
    // setText() from elsewhere would not show here.
    auto* edit = new CommentEdit(c->contentController);
    edit->setObjectName(QStringLiteral("contentField"));
    edit->setAccessibleName(tr_(QStringLiteral("对评价进行补充，更客观，更全面")));
    edit->setPlaceholderText(tr_(QStringLiteral("对评价进行补充，更客观，更全面")));
    edit->setFont(FontStyleConstant::fontStylew400_12());
    // Otherwise Tab would insert a tab character into the comment and the keyboard could not move
    // on to the next control.
    edit->setTabChangesFocus(true);
    edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #F5F5F5; border: none; }"));
    // Room for eight lines plus 12 pixels: a line spacing of 18 gives 18 * 8 + 12 = 156. The font
    // has to be set before this, since the metrics are taken from it.
    edit->setFixedHeight(QFontMetrics(edit->font()).lineSpacing() * 8 + 12);
    // A text box asks for all the room it can get; left so, the page's spare height would go to
    // the panel's box and open a gap between the panel and its counter.
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(edit);
    // The 200 must match the limit in CommentEdit::filter(), or the counter would announce a
    // length the box does not keep to.
    v->addWidget(lengthCounter(c->contentController, 200, "contentCounter"));
    return box;
}
