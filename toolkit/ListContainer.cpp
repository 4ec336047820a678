// The list container: its parts built, and the scroll glue between them.

#include "toolkit/ListContainer.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/Label.h"
#include "toolkit/ListAccessible.h"
#include "toolkit/ListContainerMetrics.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "toolkit/Spinner.h"
#include "toolkit/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace toolkit {

using listcontainer::FocusFrame;
using listcontainer::kWheelGestureGapMs;

namespace {

// Outlines the current row while the list has keyboard focus.

}  // namespace

ListContainer::ListContainer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(40);
    // The application's one scroll-bar look, also where the application has not set it as its
    // style (a list shown on its own).
    verticalScrollBar()->setStyle(SlimScrollBarStyle::instance());

    m_header = new QWidget(viewport());
    m_header->setObjectName(QStringLiteral("refreshHeader"));
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerSpinner = new Spinner(m_header);
    m_headerSpinner->setDiameter(28);
    m_headerSpinner->setStrokeWidth(2.5);
    headerLayout->addWidget(m_headerSpinner, 0, Qt::AlignCenter);
    m_header->hide();

    m_footer = new QWidget(viewport());
    m_footer->setObjectName(QStringLiteral("loadFooter"));
    auto* footerLayout = new QHBoxLayout(m_footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->addStretch(1);
    m_footerSpinner = new Spinner(m_footer);
    m_footerSpinner->setDiameter(24);
    m_footerSpinner->setStrokeWidth(2.5);
    footerLayout->addWidget(m_footerSpinner);
    m_footerLabel = new Label(m_footer);
    QPalette pal = m_footerLabel->palette();
    pal.setColor(QPalette::WindowText, Theme::secondaryText());
    m_footerLabel->setPalette(pal);
    footerLayout->addWidget(m_footerLabel);
    footerLayout->addStretch(1);
    m_footer->hide();

    m_focusFrame = new FocusFrame(viewport());
    m_focusFrame->hide();
    setDecorative(m_focusFrame);

    // The press highlight: a light shade over the pressed row until the press ends or drags.
    m_pressMark = new QWidget(viewport());
    m_pressMark->setObjectName(QStringLiteral("pressHighlight"));
    m_pressMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pressMark->setAttribute(Qt::WA_StyledBackground);
    m_pressMark->setStyleSheet(QStringLiteral("#pressHighlight { background: rgba(0, 0, 0, 24); }"));
    m_pressMark->hide();
    setDecorative(m_pressMark);

    m_wheelGestureEnd.setSingleShot(true);
    m_wheelGestureEnd.setInterval(kWheelGestureGapMs);
    connect(&m_wheelGestureEnd, &QTimer::timeout, this, [this] { endWheelGesture(); });
    prepareListAccessible(this);
}

ListContainer::~ListContainer()
{
    qApp->removeEventFilter(this);
}

void ListContainer::resizeEvent(QResizeEvent* event)
{
    // A list scrolled to its end keeps its last row in sight when it gets shorter; the keyboard's
    // row stays the current one, the list scrolling to keep it in sight rather than the mark
    // moving to another row.
    const QScopedValueRollback<bool> self(m_selfScroll, true);
    const QScopedValueRollback<bool> keep(m_keepCurrent, true);
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->maximum() > 0 && bar->value() == bar->maximum();
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
    if (atEnd)
        bar->setValue(bar->maximum());
    if (hasFocus() && m_current >= 0 && m_current < rowCount())
        scrollToRow(m_current);
    updateFocusFrame();
}

void ListContainer::scrollContentsBy(int, int dy)
{
    layoutRows();
    // The list's own moves ask for nothing: a load that added no rows closes its footer, which
    // may cut the position back to the end, and must not ask again at once.
    if (m_selfScroll)
        return;
    if (m_windowOfPages)
        readerMoved(dy < 0 ? 1 : -1);  // the scroll bar, dragged or set by a caller
    else
        loadIfNearEnd();
}

}  // namespace toolkit
