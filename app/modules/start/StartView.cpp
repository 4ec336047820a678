#include "modules/start/StartView.h"

#include "toolkit/Spinner.h"

#include <QVBoxLayout>

StartView::StartView(QWidget* parent) : QWidget(parent)
{
    // White like every page of the app, whatever window holds it.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);
    auto* layout = new QVBoxLayout(this);
    auto* progress = new toolkit::Spinner(this);
    progress->setAccessibleName(QStringLiteral("loading"));
    layout->addWidget(progress, 0, Qt::AlignCenter);
}
