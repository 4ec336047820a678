#include "modules/goodsManagement/CatalogueEditorFrame.h"

#include "constant/AppColorConstant.h"
#include "constant/FontStyleConstant.h"
#include "modules/goodsManagement/CatalogueLayout.h"
#include "toolkit/IconButton.h"
#include "toolkit/Icons.h"
#include "toolkit/Navigator.h"
#include "toolkit/OutlinedButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/TextButton.h"
#include "toolkit/Translations.h"
#include "utils/MyUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using toolkit::shi;
using toolkit::swi;

namespace CatalogueEditorFrame {

namespace {

QWidget* saveButton(const Parts& parts, QWidget* parent)
{
    auto* save = new toolkit::TextButton(parts.saveLabel, parent);
    save->setObjectName(parts.saveName);
    save->setTextColor(Qt::white);
    save->setFont(FontStyleConstant::font(500, toolkit::ssp(16)));
    QObject::connect(save, &QPushButton::clicked, save, [onSave = parts.onSave] { onSave(); });
    return save;
}

QWidget* topBar(const Parts& parts, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(parts.name + QStringLiteral("TopBar"));
    bar->setFixedHeight(shi(56));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1{background:%2;}").arg(bar->objectName(), AppColorConstant::brandBlue.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(swi(8), 0, swi(16), 0);
    const bool rtl = bar->layoutDirection() == Qt::RightToLeft;
    auto* back = new toolkit::IconButton(toolkit::Icons::back(Qt::white, rtl), tr_(QStringLiteral("返回")),
                                         [] {
                                             if (MyUtils::preventDoubleTap())
                                                 toolkit::Navigator::instance().back();
                                         },
                                         bar);
    back->setObjectName(parts.name + QStringLiteral("Back"));
    row->addWidget(back);
    auto* label = new QLabel(parts.title, bar);
    label->setFont(FontStyleConstant::fontStylew600_18());
    label->setStyleSheet(QStringLiteral("color:white;"));
    row->addWidget(label, 1);
    row->addWidget(saveButton(parts, bar));
    return bar;
}

}  // namespace

void build(QWidget* page, const Parts& parts)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(parts.name + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    holder->setObjectName(parts.name + QStringLiteral("Holder"));
    holder->setAttribute(Qt::WA_StyledBackground);
    auto* holderLayout = new QHBoxLayout(holder);
    scroll->setWidget(holder);
    if (CatalogueLayout::windowIsPortrait()) {
        holder->setStyleSheet(QStringLiteral("#%1{background:white;}").arg(holder->objectName()));
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(parts.form(0));
        auto* frame = new toolkit::PageFrame(page);
        frame->setTitle(parts.title);
        frame->setLeading(toolkit::PageFrame::Leading::Back);
        frame->addAction(saveButton(parts, frame));
        frame->setBody(scroll);
        layout->addWidget(frame);
    } else {
        holder->setStyleSheet(QStringLiteral("#%1{background:#F2F2F2;}").arg(holder->objectName()));
        holderLayout->setContentsMargins(0, shi(16), 0, shi(16));
        holderLayout->addStretch(1);
        holderLayout->addWidget(parts.form(swi(520)));
        holderLayout->addStretch(1);
        layout->addWidget(topBar(parts, page));
        layout->addWidget(scroll, 1);
    }
}

void addDeleteButton(QVBoxLayout* column, const QString& label, const QString& objectName, std::function<void()> onClick)
{
    auto* remove = new toolkit::OutlinedButton(label, column->parentWidget());
    remove->setObjectName(objectName);
    remove->setMinimumHeight(shi(44));
    remove->setColor(QColor(0xFFE53935));
    remove->setFont(FontStyleConstant::font(500, toolkit::ssp(16)));
    QObject::connect(remove, &QPushButton::clicked, remove, std::move(onClick));
    column->addSpacing(shi(12));
    column->addWidget(remove);
}

}  // namespace CatalogueEditorFrame
