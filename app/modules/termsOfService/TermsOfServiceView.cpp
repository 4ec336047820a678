/*
 * Shows a title bar over a body that is a spinner while loaded is false and an empty widget once
 * it is true. The title is chosen once, from the controller's kind at construction, so a later
 * change of kind would not show. The controller must be obtainable from the registry before the
 * page is built.
 */
#include "modules/termsOfService/TermsOfServiceView.h"

#include "constant/FontStyleConstant.h"
#include "modules/termsOfService/TermsOfServiceController.h"
#include "toolkit/PageFrame.h"
#include "toolkit/Registry.h"
#include "toolkit/Spinner.h"
#include "toolkit/Translations.h"

#include <QLabel>
#include <QVBoxLayout>

TermsOfServiceView::TermsOfServiceView(QWidget* parent) : QWidget(parent)
{
    auto* c = toolkit::find<TermsOfServiceController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new toolkit::PageFrame;
    frame->setTitle(tr_(c->kind == 2 ? QStringLiteral("用户协议") : QStringLiteral("隐私政策")));
    frame->setTitleCentered(true);
    frame->setBarColors(Qt::white, Qt::black);
    frame->titleLabel()->setFont(FontStyleConstant::fontStylew400_16());
    layout->addWidget(frame);
    toolkit::observe(frame, {&c->loaded}, [frame, c] {
        if (c->loaded())
            frame->setBody(new QWidget);
        else
            frame->setBody(new toolkit::Spinner);
    });
}
