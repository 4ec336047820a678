#include "toolkit/PageState.h"

#include "toolkit/FocusTools.h"
#include "toolkit/ListContainer.h"
#include "toolkit/TextField.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

const QChar kStep(u'|');

QString stepOf(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    const char* className = widget->metaObject()->className();
    int index = 0;
    for (const QObject* sibling : parent->children()) {
        if (sibling == widget)
            break;
        if (sibling->isWidgetType() && sibling->objectName() == widget->objectName()
            && qstrcmp(sibling->metaObject()->className(), className) == 0)
            ++index;
    }
    return QString::fromLatin1(className) + u'/' + widget->objectName() + u'/' + QString::number(index);
}

// Where `widget` sits under `root`: one step per generation, each the class, the name and the
// place among the siblings of that class and name. Empty for a widget outside `root` and for
// anything inside a list, whose row widgets are pooled and bound to other rows in a new build;
// a list that keeps every row has each row's widget for good, made in the rows' order, so what
// lies in its rows has a place like anything else.
QString pathOf(const QWidget* widget, const QWidget* root)
{
    if (!widget || !root)
        return {};
    QStringList steps;
    for (const QWidget* w = widget; w != root; w = w->parentWidget()) {
        if (!w || !w->parentWidget() || w->isWindow())
            return {};
        if (auto* list = qobject_cast<const ListContainer*>(w); list && w != widget && !list->keepsEveryRow())
            return {};
        steps.prepend(stepOf(w));
    }
    return steps.join(kStep);
}

QWidget* widgetAt(QWidget* root, const QString& path)
{
    if (!root || path.isEmpty())
        return nullptr;
    QWidget* at = root;
    for (const QString& step : path.split(kStep)) {
        const QStringList parts = step.split(u'/');
        if (parts.size() != 3)
            return nullptr;
        const int wanted = parts[2].toInt();
        int index = 0;
        QWidget* found = nullptr;
        for (QObject* child : at->children()) {
            if (!child->isWidgetType() || child->objectName() != parts[1]
                || QLatin1String(child->metaObject()->className()) != parts[0])
                continue;
            if (index++ == wanted) {
                found = static_cast<QWidget*>(child);
                break;
            }
        }
        if (!found)
            return nullptr;
        at = found;
    }
    return at;
}

// The widget of `root` in the place `path` names; else, when the page was built in another
// layout (a window resized across the phone and wide shapes wraps the same form in another
// frame), the one widget whose own place agrees with the path's end the furthest, up to a named
// part at least. Nothing when two widgets agree as far.
QWidget* likeAt(QWidget* root, const QString& path)
{
    if (QWidget* exact = widgetAt(root, path))
        return exact;
    if (!root || path.isEmpty())
        return nullptr;
    const QStringList wanted = path.split(kStep);
    // The fewest trailing steps that reach a named widget (the widget itself, or an ancestor).
    int named = 0;
    for (int i = int(wanted.size()) - 1; i >= 0 && named == 0; --i)
        if (!wanted[i].section(u'/', 1, 1).isEmpty())
            named = int(wanted.size()) - i;
    if (named == 0)
        return nullptr;
    const QString leaf = wanted.last();
    QWidget* best = nullptr;
    int bestDepth = 0;
    bool tie = false;
    for (QWidget* candidate : root->findChildren<QWidget*>()) {
        if (stepOf(candidate) != leaf)
            continue;
        const QStringList steps = pathOf(candidate, root).split(kStep);
        int depth = 0;
        while (depth < int(steps.size()) && depth < int(wanted.size())
               && steps[steps.size() - 1 - depth] == wanted[wanted.size() - 1 - depth])
            ++depth;
        if (depth > bestDepth) {
            best = candidate;
            bestDepth = depth;
            tie = false;
        } else if (depth == bestDepth) {
            tie = true;
        }
    }
    return best && !tie && bestDepth >= named ? best : nullptr;
}

int topIn(const QWidget* widget, const QWidget* content)
{
    return widget->mapTo(content, QPoint(0, 0)).y();
}

// The widget of a scroll area's content that lies across the top edge of what is shown: of those
// that span the edge, the one that starts lowest (the smallest, when several start there).
const QWidget* widgetAcross(const QWidget* content, int y)
{
    const QWidget* best = content;
    int bestTop = 0;
    for (const QWidget* w : content->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(content) || w->height() <= 0)
            continue;
        const int top = topIn(w, content);
        if (top > y || top + w->height() <= y)
            continue;
        if (top > bestTop || (top == bestTop && w->height() < best->height())) {
            best = w;
            bestTop = top;
        }
    }
    return best;
}

// The caret of a box of several lines (null for any other widget).
QTextCursor textCaretOf(const QWidget* widget)
{
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->textCursor();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->textCursor();
    return {};
}

}  // namespace

PageState PageState::of(const QWidget* page)
{
    PageState state;
    if (!page)
        return state;
    for (QAbstractScrollArea* area : page->findChildren<QAbstractScrollArea*>()) {
        Scroll scroll;
        scroll.path = pathOf(area, page);
        if (scroll.path.isEmpty())
            continue;
        const QScrollBar* bar = area->verticalScrollBar();
        scroll.vertical = bar->value();
        scroll.horizontal = area->horizontalScrollBar()->value();
        scroll.atEnd = bar->maximum() > 0 && bar->value() >= bar->maximum();
        if (auto* list = qobject_cast<ListContainer*>(area)) {
            // The row at the top edge and how far it is scrolled past it.
            scroll.row = list->rowAt(QPoint(0, 0));
            if (QWidget* top = list->rowWidget(scroll.row))
                scroll.within = double(-top->y()) / std::max(1, top->height());
        } else if (auto* scrollArea = qobject_cast<QScrollArea*>(area); scrollArea && scrollArea->widget()) {
            const QWidget* content = scrollArea->widget();
            const QWidget* across = widgetAcross(content, scroll.vertical);
            scroll.anchorPath = across == content ? QString() : pathOf(across, page);
            scroll.within = double(scroll.vertical - topIn(across, content)) / std::max(1, across->height());
        }
        if (scroll.vertical != 0 || scroll.horizontal != 0)
            state.m_scrolls.push_back(scroll);
    }
    // Text the user typed (the field's own "modified" mark) and that no bound controller will
    // give back to the new field.
    // A number is carried with "." and shown with the new field's own mark.
    for (const QLineEdit* field : page->findChildren<QLineEdit*>()) {
        if (field->isModified() && !field->isReadOnly())
            if (const QString path = pathOf(field, page); !path.isEmpty()) {
                const auto* filtered = qobject_cast<const TextField*>(field);
                state.m_fields.push_back({path, filtered ? filtered->storedText() : field->text()});
            }
    }
    for (const QPlainTextEdit* edit : page->findChildren<QPlainTextEdit*>()) {
        if (edit->document()->isModified() && !edit->isReadOnly())
            if (const QString path = pathOf(edit, page); !path.isEmpty())
                state.m_fields.push_back({path, edit->toPlainText()});
    }
    for (const QTextEdit* edit : page->findChildren<QTextEdit*>()) {
        if (edit->document()->isModified() && !edit->isReadOnly())
            if (const QString path = pathOf(edit, page); !path.isEmpty())
                state.m_fields.push_back({path, edit->toPlainText()});
    }
    // The focus within the page: the application's, or the page's last focused control while
    // the page is covered or the window is not active.
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || !page->isAncestorOf(focused))
        focused = page->focusWidget();
    // A control inside a list row is bound to another row in the new build: the list takes the
    // focus back, on the row it keeps as current.
    for (const QWidget* w = focused ? focused->parentWidget() : nullptr; w && w != page; w = w->parentWidget())
        if (auto* list = qobject_cast<const ListContainer*>(w); list && !list->keepsEveryRow())
            focused = list;
    if (focused && page->isAncestorOf(focused)) {
        state.m_focus = pathOf(focused, page);
        if (auto* list = qobject_cast<const ListContainer*>(focused))
            state.m_focusRow = list->currentRow();
        else
            state.m_focusRow = keysRowOf(focused);
        if (auto* field = qobject_cast<const QLineEdit*>(focused)) {
            state.m_cursor = field->cursorPosition();
            state.m_selectionStart = field->selectionStart();
            state.m_selectionLength = field->selectedText().size();
        } else if (const QTextCursor caret = textCaretOf(focused); !caret.isNull()) {
            // A box of several lines: its caret (the moving end of a selection) and the other end.
            state.m_cursor = caret.position();
            state.m_selectionStart = caret.anchor();
            state.m_selectionLength = caret.hasSelection() ? 1 : 0;
        }
    }
    return state;
}

bool PageState::restoreTo(QWidget* page, bool withFocus) const
{
    if (!page)
        return false;
    for (const Field& f : m_fields) {
        QWidget* w = likeAt(page, f.path);
        const auto* filtered = qobject_cast<const TextField*>(w);
        const QString shown = filtered ? filtered->shown(f.text) : f.text;
        if (auto* field = qobject_cast<QLineEdit*>(w); field && !field->isReadOnly() && field->text() != shown) {
            // As typed: a filtered field runs its filters and tells its listeners.
            field->setText(shown);
            field->setModified(true);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w); plain && plain->toPlainText() != f.text) {
            plain->setPlainText(f.text);
            plain->document()->setModified(true);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w); rich && rich->toPlainText() != f.text) {
            rich->setPlainText(f.text);
            rich->document()->setModified(true);
        }
    }
    bool focused = false;
    if (QWidget* w = withFocus ? likeAt(page, m_focus) : nullptr; w && w->isVisibleTo(page) && w->isEnabled()) {
        // The keyboard's row first, so the list takes the focus on it: a screen reader hears
        // that row, not the first one, and the selection it reports is where the user was.
        if (auto* list = qobject_cast<ListContainer*>(w); list && m_focusRow >= 0 && m_focusRow < list->rowCount())
            list->setCurrentRow(m_focusRow);
        else if (!list && m_focusRow >= 0)
            moveKeysTo(w, m_focusRow);
        w->setFocus(Qt::OtherFocusReason);
        focused = true;
        if (auto* field = qobject_cast<QLineEdit*>(w); field && m_cursor >= 0) {
            if (m_selectionLength > 0)
                field->setSelection(m_selectionStart, m_selectionLength);
            else
                field->setCursorPosition(m_cursor);
        } else if (QTextCursor caret = textCaretOf(w); !caret.isNull() && m_cursor >= 0) {
            // Setting the text again put the caret at the start; the user's place, as far as the
            // text still reaches.
            const int end = caret.document()->characterCount() - 1;
            caret.setPosition(std::clamp(m_selectionLength > 0 ? m_selectionStart : m_cursor, 0, end));
            if (m_selectionLength > 0)
                caret.setPosition(std::clamp(m_cursor, 0, end), QTextCursor::KeepAnchor);
            if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
                plain->setTextCursor(caret);
            else if (auto* rich = qobject_cast<QTextEdit*>(w))
                rich->setTextCursor(caret);
        }
    }
    restoreScrollsTo(page);
    return focused;
}

void PageState::restoreScrollsTo(QWidget* page) const
{
    for (const Scroll& s : m_scrolls) {
        auto* area = qobject_cast<QAbstractScrollArea*>(likeAt(page, s.path));
        if (!area)
            continue;
        // A list with the focus keeps its current row in sight by moving the row; the place
        // given back must not move the keyboard off the row it is on.
        auto* list = qobject_cast<ListContainer*>(area);
        const int keyboardRow = list && list->hasFocus() ? list->currentRow() : -1;
        restoreScroll(page, area, s);
        if (keyboardRow >= 0 && list->currentRow() != keyboardRow)
            list->setCurrentRow(keyboardRow);
        // The place kept is where the page's top was; in a layout of another size that can leave
        // the control with the keyboard past the view's edge, and that control must stay seen
        // (in a list, one inside a row kept for good).
        else if (QWidget* focused = QApplication::focusWidget(); focused && (!list || list->keepsEveryRow()))
            scrollIntoView(area, focused);
    }
}

void PageState::restoreScroll(QWidget* page, QAbstractScrollArea* area, const Scroll& s) const
{
    QScrollBar* bar = area->verticalScrollBar();
    area->horizontalScrollBar()->setValue(s.horizontal);
    if (s.atEnd) {
        // Rows measured on the way in change the range: settle in a few passes.
        for (int pass = 0; pass < 4 && bar->value() != bar->maximum(); ++pass)
            bar->setValue(bar->maximum());
        return;
    }
    if (auto* list = qobject_cast<ListContainer*>(area)) {
        if (s.row < 0 || s.row >= list->rowCount())
            return;
        // The list brings the row in (at its bottom edge), then it moves up to the top edge
        // without passing the end, where the list would ask for more.
        list->scrollToRow(s.row);
        if (QWidget* row = list->rowWidget(s.row))
            bar->setValue(bar->value() + row->y() + int(std::lround(s.within * row->height())));
        return;
    }
    auto* scrollArea = qobject_cast<QScrollArea*>(area);
    const QWidget* content = scrollArea ? scrollArea->widget() : nullptr;
    if (!content) {
        bar->setValue(s.vertical);
        return;
    }
    const QWidget* across = s.anchorPath.isEmpty() ? content : likeAt(page, s.anchorPath);
    if (!across || !content->isAncestorOf(across))
        across = content;
    bar->setValue(topIn(across, content) + int(std::lround(s.within * across->height())));
}

}  // namespace toolkit
