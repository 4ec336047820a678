/*
 * Builds the form for one damaged line and keeps it in step with its controller. The constructor
 * stacks a spinner, a retry icon and the form, and an observer on the price flags picks which of
 * them shows. A second observer redraws the photo grid, because the photo list itself sends no
 * signal. Save in the title bar hands over to the controller and leaves the page when that
 * succeeds. The photo button opens a sheet whose choices start a pick, and the pick's result
 * decides whether the sheet closes.
 */
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailView.h"

#include "constant/FontStyleConstant.h"
#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailController.h"
#include "platform/CameraCapture.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/input/RefusedEntry.h"
#include "widget/AppButtons.h"
#include "widget/AppImage.h"
#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"
#include "widget/NetworkImage.h"
#include "widget/PageEscape.h"
#include "widget/QuantityField.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

namespace {

// A read-only field's hint is drawn in its text colour at half strength: this grey keeps the
// hint readable at a wide window's smaller type.
const QString fieldStyle = QStringLiteral("QLineEdit{border:none;border-bottom:1px solid #E5E5E5;padding:6px 0;}"
                                          "QLineEdit:read-only{color:#444444;}");

// Texts keep to the start edge of the layout, Latin names and figures in Arabic too.
void alignToStart(QLineEdit* field)
{
    // Qt mirrors AlignLeft and AlignRight in a right-to-left layout. AlignAbsolute switches that
    // off, so the side chosen here is the side drawn; without it AlignRight would land on the left
    // in Arabic.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    field->setAlignment(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// The hint of a field: its label and the full-width colon, shown while the field is empty.
QString hintOf(const char* key)
{
    return tr_(QString::fromUtf8(key)) + QStringLiteral("：");
}

// One key gives both the label and the hint. The field is returned without a parent and belongs to
// nobody until the caller adds it to a layout.
toolkit::TextField* textField(toolkit::TextEditingController* controller, const char* key, bool editable, const char* name)
{
    auto* field = new toolkit::TextField;
    field->setObjectName(QString::fromLatin1(name));
    field->setLabel(tr_(QString::fromUtf8(key)));
    field->setPlaceholderText(hintOf(key));
    field->setMaxLength(ScrapGoodDetailController::textLimit);
    // Read-only stops typing but not QLineEdit::setText, so the name, price and loss can still be
    // filled by code.
    field->setReadOnly(!editable);
    alignToStart(field);
    // The read-only fields are the item and the figures worked out from what is typed (price,
    // loss): Tab still stops at them so that a screen-reader user, who moves through the form by
    // Tab, hears the loss the quantity just typed comes to.
    field->setFocusPolicy(editable ? Qt::StrongFocus : Qt::TabFocus);
    field->setFont(FontStyleConstant::fontStylew400_14());
    field->setStyleSheet(fieldStyle);
    toolkit::bindTextField(field, controller);
    return field;
}

// The controller goes into the QuantityField's constructor, so no bindTextField call follows as it
// does in textField.
QuantityField* numberField(toolkit::TextEditingController* controller, const char* key, const char* name)
{
    auto* field = new QuantityField(controller, tr_(QString::fromUtf8(key)), nullptr, QuantityField::LeadingZeros::Keep);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(hintOf(key));
    alignToStart(field);
    field->setFont(FontStyleConstant::fontStylew400_14());
    field->setStyleSheet(fieldStyle);
    return field;
}

}  // namespace

// The controller has to be registered before this view is built: c is dereferenced in the
// constructor without a null test.
ScrapGoodDetailView::ScrapGoodDetailView(QWidget* parent) : QWidget(parent), c(toolkit::find<ScrapGoodDetailController>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame(this);
    frame->setTitle(tr_(QStringLiteral("报损2")));
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    QPushButton* save = AppButtons::titleAction(tr_(QStringLiteral("确定18")), QStringLiteral("scrapLineSave"));
    // The Save and retry handlers hold this QPointer instead of c. It turns null when the
    // controller is destroyed, and a late click then does nothing.
    QPointer<ScrapGoodDetailController> line(c);
    connect(save, &QPushButton::clicked, this, [this, line] {
        if (RefusedEntry::holdsSave(this))
            return;
        // The price is tested first, so save() runs only once it is loaded. When save() returns
        // false the page stays open, and the second branch is skipped because the price is there.
        if (line && line->priceLoaded() && line->save())
            toolkit::Navigator::instance().back();
        else if (line && !line->priceLoaded())
            line->checkData();  // no price yet: the empty discounted price is what is missing
    });
    frame->addAction(save);
    layout->addWidget(frame);

    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("scrapLineBody"));
    m_body->setStyleSheet(QStringLiteral("#scrapLineBody{background:white;}"));
    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    auto* failed = new QWidget;
    (new QVBoxLayout(failed))->addWidget(new LoadRetryIcon([line] { if (line) line->retryPrice(); }, failed), 0, Qt::AlignCenter);
    // The order of these three calls fixes the indexes used below: 0 loading, 1 failed, 2 form. A
    // page inserted between them would shift the later ones.
    m_body->addWidget(loading);
    m_body->addWidget(failed);
    // Has to come before the photosShown observer is set up: buildContent creates m_photos and
    // m_photoGrid, which buildPhotos uses without a null test.
    m_body->addWidget(buildContent());
    frame->setBody(m_body);
    toolkit::observe(this, {&c->priceLoaded, &c->priceFailed}, [this] {
        // A loaded price wins over a failed one. With both flags false, as at the start or during
        // a retry that resets them, the spinner shows.
        m_body->setCurrentIndex(c->priceLoaded() ? 2 : (c->priceFailed() ? 1 : 0));
    });
    toolkit::observe(this, {&c->photosShown}, [this] { buildPhotos(); });
}

// hasUnsavedEntries is false as long as the controller has no opening values to compare with, so a
// page whose fields were never filled reports nothing to keep.
bool ScrapGoodDetailView::runBack()
{
    return PageEscape::keepingEntries(this, c->hasUnsavedEntries());
}

QWidget* ScrapGoodDetailView::buildContent()
{
    auto* scroll = new QScrollArea;
    // Tab goes from control to control, each scrolled into sight; the page itself is no stop.
    toolkit::scrollToControls(scroll);
    // Lets the page take the viewport's width. Without it the page would stay at its own size hint
    // and, with the horizontal bar off, a wide form could not be scrolled sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("scrapLinePage"));
    page->setStyleSheet(QStringLiteral("#scrapLinePage{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(scaledWidth(16), scaledHeight(8), scaledWidth(16), scaledHeight(16));
    column->setSpacing(scaledHeight(4));
    // No line remark: the report's request carries none per line, and a field whose text is
    // never sent would lose what the user typed.
    column->addWidget(textField(&c->nameController, "物品", false, "scrapLineName"));
    column->addWidget(numberField(&c->quantityController, "损失数量", "scrapLineQuantity"));
    column->addWidget(numberField(&c->discountController, "折扣价格2", "scrapLineDiscount"));
    column->addWidget(textField(&c->priceController, "原价格2", false, "scrapLinePrice"));
    column->addWidget(textField(&c->lossController, "损失金额2", false, "scrapLineLoss"));
    column->addSpacing(scaledHeight(12));
    // The photos get a container of their own, so buildPhotos can empty the grid without touching
    // the fields around it.
    m_photos = new QWidget(page);
    m_photos->setObjectName(QStringLiteral("scrapLinePhotos"));
    m_photoGrid = new QGridLayout(m_photos);
    m_photoGrid->setContentsMargins(0, 0, 0, 0);
    m_photoGrid->setSpacing(scaledWidth(8));
    column->addWidget(m_photos, 0, Qt::AlignLeading);
    column->addSpacing(scaledHeight(12));
    auto* button = new toolkit::OutlinedButton(tr_(QStringLiteral("拍摄照片")), page);
    button->setObjectName(QStringLiteral("scrapLinePhotoButton"));
    const int edge = scaledWidth(20);
    button->setIcon(QIcon(AppImage::pixmap(QStringLiteral("images/icon_camera.png"), QSize(edge, edge), 2.0)));
    button->setIconSize(QSize(edge, edge));
    connect(button, &QPushButton::clicked, this, [this] { pushImage(); });
    column->addWidget(button);
    // Takes up the spare height of a tall window, so the fields stay together at the top.
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

void ScrapGoodDetailView::buildPhotos()
{
    // takeAt only detaches the item from the layout. The widget and the item must both be deleted
    // here, or old photos would stay visible as children of m_photos.
    while (QLayoutItem* item = m_photoGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Tested after the clearing, so a change to false leaves an empty grid and not the previous
    // photos.
    if (!c->photosShown())
        return;
    // One photo, two side by side, or two with the third under the first.
    const QList<QByteArray>& photos = c->photos();
    for (int i = 0; i < photos.size(); ++i) {
        auto* photo = new NetworkImage(m_photos);
        photo->setObjectName(QStringLiteral("scrapLinePhoto"));
        photo->setAccessibleName(toolkit::spokenJoin({tr_(QStringLiteral("上传照片")), QString::number(i + 1)}));
        photo->setFixedSize(scaledWidth(photoEdge), scaledWidth(photoEdge));
        photo->setFit(NetworkImage::Fit::Cover);
        photo->setBackground(QColor(0xF2, 0xF2, 0xF2));
        photo->setBytes(photos.at(i));
        // Row i / 2, column i % 2: photo 0 goes to (0,0), photo 1 to (0,1) and photo 2 to (1,0).
        m_photoGrid->addWidget(photo, i / 2, i % 2);
        // A child added to a parent that is already visible starts hidden, so it is shown
        // explicitly.
        photo->show();
    }
}

void ScrapGoodDetailView::pushImage()
{
    // Tested before the sheet is built, so a full line gets the toast and no sheet at all.
    if (c->photos().size() >= ScrapLineDetail::maxPhotos) {
        WindowToast::show(tr_(QStringLiteral("最多上传三张照片")));
        return;
    }
    auto* sheet = new QFrame;
    sheet->setObjectName(QStringLiteral("scrapPhotoSheet"));
    sheet->setStyleSheet(QStringLiteral("#scrapPhotoSheet{background:transparent;}"
                                        "#scrapPhotoChoices,#scrapPhotoCancelBox{background:white;border-radius:10px;}"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(scaledWidth(12), scaledHeight(12), scaledWidth(12), scaledHeight(12));
    column->setSpacing(scaledHeight(8));
    auto* choices = new QFrame(sheet);
    choices->setObjectName(QStringLiteral("scrapPhotoChoices"));
    auto* list = new QVBoxLayout(choices);
    list->setContentsMargins(0, scaledHeight(8), 0, scaledHeight(8));
    list->setSpacing(0);
    auto* heading = new toolkit::Label(tr_(QStringLiteral("上传照片")), choices);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FontStyleConstant::fontStylew400_12());
    heading->setStyleSheet(QStringLiteral("color:#888888;padding:6px;"));
    list->addWidget(heading);
    // A pick can finish after the sheet was closed or the controller is gone. Both are held weakly
    // so that the callbacks can tell.
    QPointer<QFrame> open(sheet);
    QPointer<ScrapGoodDetailController> line(c);
    const auto rule = [choices] {
        auto* r = new QFrame(choices);
        toolkit::setDecorative(r);
        r->setFixedHeight(1);
        r->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
        return r;
    };
    // Each tuple holds the label key, the flag passed to takePic and the object name. A fresh rule
    // goes above each choice, which also parts the first one from the heading.
    for (const auto& [key, camera, name] : {std::tuple {"拍照", true, "scrapPhotoCamera"}, std::tuple {"本地文件", false, "scrapPhotoFiles"}}) {
        list->addWidget(rule());
        auto* choice = new toolkit::TextButton(tr_(QString::fromUtf8(key)), choices);
        choice->setObjectName(QString::fromLatin1(name));
        // Without a camera the choice is shown, dimmed, and takes no click.
        choice->setEnabled(!camera || CameraCapture::available());
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by its plain name.
        connect(choice, &QPushButton::clicked, this, [open, line, camera = camera] {
            if (!line)
                return;
            // A false result leaves the sheet open, so the user can choose again or cancel.
            line->takePic(camera).then(line, [open](bool closes) {
                if (closes && open)
                    toolkit::Navigator::instance().closePopup(open);
            });
        });
        list->addWidget(choice);
    }
    column->addWidget(choices);
    auto* cancelBox = new QFrame(sheet);
    cancelBox->setObjectName(QStringLiteral("scrapPhotoCancelBox"));
    auto* cancelLayout = new QVBoxLayout(cancelBox);
    cancelLayout->setContentsMargins(0, scaledHeight(4), 0, scaledHeight(4));
    auto* cancel = new toolkit::TextButton(tr_(QStringLiteral("取消10")), cancelBox);
    cancel->setObjectName(QStringLiteral("scrapPhotoCancel"));
    connect(cancel, &QPushButton::clicked, this, [open] {
        if (open)
            toolkit::Navigator::instance().closePopup(open);
    });
    cancelLayout->addWidget(cancel);
    column->addWidget(cancelBox);
    toolkit::PopupOptions options;
    options.placement = toolkit::PopupOptions::Placement::Bottom;
    toolkit::Navigator::instance().showPopup(sheet, options);
}
