/*
 * Shows the agent's reviews as a list of tappable rows and opens the editor to add or change one.
 * The frame's body is built anew by getBody() when comments changes, so rows keep no state that
 * has to outlive a reload. A tap or the bar's action goes to openEditor(), which passes the agent
 * and, for an edit, the review to the editor's route. If that route returns a result, the
 * controller fetches the list again, and the change of comments brings up the new body.
 */
#include "modules/settingPage/serviceComment/ServiceCommentView.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/settingPage/ReviewStars.h"
#include "modules/settingPage/serviceComment/ServiceCommentController.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/MultiLineElidedLabel.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/LayoutDirectionText.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One review: the whole row is the tap target; Tab reaches it and Space or Return open it.
class CommentRow : public QAbstractButton {
public:
    explicit CommentRow(const QString& name) : QAbstractButton()
    {
        // The row has no button text of its own, so the review's subject serves as the name a
        // screen reader announces.
        setAccessibleName(name);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    // The size follows the layout the view puts into the row; 200 by 60 is just the fallback for a
    // row without one.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 60); }

protected:
    // QAbstractButton leaves painting to its subclasses, so the row's press tint, divider and
    // focus ring are drawn here. The child labels paint themselves on top.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (isDown())
            p.fillRect(rect(), QColor(0x24, 0x45, 0x9D, 20));
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        // The last visible pixel row is height() - 1: in a row 60 high the divider lies at y = 59,
        // while y = 60 would be clipped away.
        p.drawLine(0, height() - 1, width(), height() - 1);
        // The faint tint marks a press only: on white it hardly shows, so the keyboard's place is the ring.
        if (toolkit::FocusRing::shows(this))
            toolkit::FocusRing::paint(p, rect(), toolkit::FocusRing::backgroundOf(this));
    }
    // Return and Enter click at once on the press. Other keys go to the base class, which handles
    // Space and clicks when it is released.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            click();
        else
            QAbstractButton::keyPressEvent(event);
    }
};

QLabel* textLabel(const QString& text, const QFont& font)
{
    auto* label = new toolkit::Label(text);
    label->setFont(font);
    return label;
}

}  // namespace

ServiceCommentView::ServiceCommentView(QWidget* parent) : QWidget(parent), c(toolkit::find<ServiceCommentController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(QStringLiteral("评价")));
    frame->setBarColors(AppColorConstant::brandBlue, QColor::fromRgba(0xFFF5F4F1));
    frame->setBarElevated(false);
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    QPushButton* add = AppButtons::titleAction(tr_(QStringLiteral("添加")), QStringLiteral("addComment"));
    add->setFont(FontStyleConstant::fontStylew600_18());
    // A new review has nothing to preset, so a null Json goes along and openEditor() leaves "data"
    // out for type 1.
    connect(add, &QPushButton::clicked, this, [this] { openEditor(1, Json()); });
    frame->addAction(add);
    layout->addWidget(frame);
    // The body is set nowhere else, so whatever the list should show has to pass through comments.
    toolkit::observe(frame, {&c->comments}, [this, frame] { frame->setBody(getBody()); });
}

// Builds a complete scroll area from the current comments, in the order of the array. An empty
// array gives an empty page, not a message.
QWidget* ServiceCommentView::getBody()
{
    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    scroll->setObjectName(QStringLiteral("commentList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    const int side = toolkit::scaledWidth(16);
    // No side margins here, so dividers and press tint run from edge to edge; each row insets its
    // own content by side instead.
    col->setContentsMargins(0, toolkit::scaledWidth(8), 0, 0);
    col->setSpacing(0);
    const QString colon = QStringLiteral("\uFF1A");
    for (const Json& review : c->comments()) {
        // Entries that are not objects are skipped, since the fields read below and the editor
        // both expect a record.
        if (!review.is_object())
            continue;
        const QString subject = JsonUtil::string(review, "subject");
        auto* row = new CommentRow(subject);
        row->setObjectName(QStringLiteral("commentRow"));
        auto* v = new QVBoxLayout(row);
        v->setContentsMargins(side, toolkit::scaledWidth(8), side, toolkit::scaledWidth(8));
        v->setSpacing(toolkit::scaledWidth(4));
        auto* first = new QHBoxLayout;
        first->addWidget(textLabel(tr_(QStringLiteral("日期")) + colon + ServiceCommentController::getTime(JsonUtil::integer(review, "createTime")),
                                   FontStyleConstant::fontStylew500_16()));
        first->addStretch();
        // The rating is written as asterisks: 4 gives "****" and 0 an empty label.
        auto* stars = textLabel(QString(ReviewStars::of(review), QLatin1Char('*')), FontStyleConstant::fontStylew500_16());
        stars->setObjectName(QStringLiteral("commentStars"));
        first->addWidget(stars);
        v->addLayout(first);
        auto* second = new QHBoxLayout;
        // Topic and comment keep to one line each and end in "…", never cut mid-letter.
        auto* topic = new toolkit::MultiLineElidedLabel(tr_(QStringLiteral("主题")) + colon + subject, 1);
        topic->setObjectName(QStringLiteral("commentTopic"));
        topic->setFont(FontStyleConstant::fontStylew500_16());
        // With the Ignored policy the text's full width does not count towards the row's, so a
        // long topic is shortened instead of widening the list.
        topic->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        second->addWidget(topic, 1);
        auto* edit = new toolkit::Label;
        edit->setObjectName(QStringLiteral("commentEditPicture"));
        edit->setPixmap(AppImage::tinted(QStringLiteral("images/icon_deposit_edit.png"), QSize(16, 16), AppColorConstant::brandBlue, edit->devicePixelRatioF()));
        second->addWidget(edit);
        v->addLayout(second);
        auto* content = new toolkit::MultiLineElidedLabel(JsonUtil::string(review, "content"), 1);
        content->setObjectName(QStringLiteral("commentContent"));
        content->setFont(FontStyleConstant::fontStylew400_12());
        content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        alignToLayoutStart(content);  // a review written in Latin letters opens its row on the leading side
        v->addWidget(content);
        // Mouse events pass through the labels to the row beneath, so a press on the text or the
        // edit picture counts as a press on the row. This has to come after the addLayout() calls:
        // the labels in the two inner rows become children of the row only then, and
        // findChildren() would miss them earlier.
        for (QLabel* label : row->findChildren<QLabel*>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The handler keeps its own copy of the review, because the loop variable refers to an
        // element of a list that a reload replaces.
        connect(row, &QAbstractButton::clicked, this, [this, review] { openEditor(2, review); });
        col->addWidget(row);
    }
    col->addStretch();
    scroll->setWidget(list);
    return scroll;
}

// Opens the editor with type 1 for a new review or 2 for an existing one. The agent's record goes
// along in both cases; the review itself only with type 2.
void ServiceCommentView::openEditor(int type, const Json& review)
{
    Json args = Json::object();
    args["type"] = type;
    args["serviceData"] = c->serviceData;
    if (type == 2)
        args["data"] = review;
    // Turns null if the controller is destroyed while the editor is open, which the callback
    // checks before it reloads.
    QPointer<ServiceCommentController> controller(c);
    toolkit::Navigator::instance().toNamed(QStringLiteral("/service-comment-add"), QVariant::fromValue(args)).then(c, [controller](const QVariant& result) {
        // After a successful save the editor closes with "refresh". The value itself is not looked
        // at: a result that is valid and not null reloads the list, and closing without one leaves
        // it as it is.
        if (result.isValid() && !result.isNull() && controller)
            controller->getCommentList();
    });
}
