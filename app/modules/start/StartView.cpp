#include "modules/start/StartView.h"

#include <QProgressBar>
#include <QVBoxLayout>

StartView::StartView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* progress = new QProgressBar(this);
    progress->setRange(0, 0);
    progress->setAccessibleName(QStringLiteral("loading"));
    layout->addStretch();
    layout->addWidget(progress, 0, Qt::AlignCenter);
    layout->addStretch();
}
