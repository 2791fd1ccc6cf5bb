/*
 * Builds a main window or a fixed dialog from a layout and keeps two tables by name, one of
 * widgets and one of menu actions, through which the lookups and click handlers work. The
 * constructor fills both; the objects belong to Qt's parent tree, so the tables hold plain
 * pointers. Sheet drops stay off until onSheetDrop gives a handler; from then on a drag is checked
 * when it enters and again when it is dropped.
 */
#include "ui/qt/QtForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace ui {

namespace {

// The one local sheet file, or download of the agency's (a zip or its XML), a drop carries, or
// nothing: several files or anything else are not taken, so a drop never opens something the
// user did not mean.
std::optional<QString> droppedSheet(const QMimeData* data) {
    // The tests run in this order so that front() is reached only with exactly one URL.
    if (!data || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    QString path = data->urls().front().toLocalFile();
    // Only the ending of the name counts, in either case: "MAP.ZIP" passes, and the contents are
    // not looked at.
    for (const char* ending : {".mem", ".zip", ".xml"}) {
        if (path.endsWith(ending, Qt::CaseInsensitive)) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace

// The layout is copied into layout_, so the caller's own may go once the form is built.
QtForm::QtForm(const FormLayout& layout, std::map<std::string, std::function<Canvas*()>> pictures,
               QWidget* parent)
    : QMainWindow(parent), layout_(layout) {
    setObjectName(QString::fromStdString(layout.name));
    setWindowTitle(QString::fromStdString(layout.caption));
    if (layout.fixedDialog) {
        // Done before the window is shown, since changing the flags of a visible window hides it.
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    }
    // The controls sit on a widget of their own, so their positions count from below the menu bar.
    auto* client = new QWidget(this);
    int clientWidth = 0;
    int clientHeight = 0;
    for (const ControlSpec& item : layout.controls) {
        QString text = QString::fromStdString(item.text);
        QWidget* widget = nullptr;
        switch (item.kind) {
            case ControlKind::textBox:
            case ControlKind::borderlessTextBox: {
                auto* box = new QLineEdit(text, client);
                box->setReadOnly(true);
                box->setFrame(item.kind == ControlKind::textBox);
                // A text too long for its box then shows its beginning, not its end.
                box->setCursorPosition(0);
                // The boxes are sized for their texts at 9 points; the toolkit's own padding
                // would cut off the ends of the readout.
                box->setStyleSheet(item.kind == ControlKind::borderlessTextBox
                                       ? "QLineEdit { padding: 0px; background: transparent; }"
                                       : "QLineEdit { padding: 0px; }");
                widget = box;
                break;
            }
            case ControlKind::button:
                widget = new QPushButton(text, client);
                break;
            case ControlKind::label: {
                auto* label = new QLabel(text, client);
                label->setWordWrap(true);
                widget = label;
                break;
            }
            case ControlKind::picture: {
                // A picture with no entry in the map gets an empty function and paints only the
                // window's background.
                auto found = pictures.find(item.name);
                widget = new PictureWidget(
                    found == pictures.end() ? std::function<Canvas*()>() : found->second, client);
                break;
            }
            case ControlKind::progressBar: {
                auto* bar = new QProgressBar(client);
                bar->setTextVisible(false);
                widget = bar;
                break;
            }
        }
        widget->setObjectName(QString::fromStdString(item.name));
        widget->setGeometry(item.left, item.top, item.width, item.height);
        controls_[item.name] = widget;
        // The client area grows to the farthest right and bottom edges: a control at left 300 with
        // width 80 reaches 380, which makes the client 384 wide with the margin below.
        clientWidth = std::max(clientWidth, item.left + item.width);
        clientHeight = std::max(clientHeight, item.top + item.height);
    }
    for (const MenuSpec& menuSpec : layout.menus) {
        QString caption = QString::fromStdString(menuSpec.caption);
        // A menu without entries becomes a command in the menu bar itself, chosen by a single
        // click.
        if (menuSpec.entries.empty()) {
            QAction* command = menuBar()->addAction(caption);
            command->setObjectName(QString::fromStdString(menuSpec.name));
            actions_[menuSpec.name] = command;
            continue;
        }
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromStdString(menuSpec.name));
        // The menu's own action is kept under the menu's name, so a whole menu can be disabled by
        // name as an entry can.
        actions_[menuSpec.name] = menu->menuAction();
        for (const MenuEntrySpec& entry : menuSpec.entries) {
            if (entry.startsGroup) {
                menu->addSeparator();
            }
            QAction* action = menu->addAction(QString::fromStdString(entry.caption));
            action->setObjectName(QString::fromStdString(entry.name));
            actions_[entry.name] = action;
        }
    }
    // The layouts give outer sizes of another system's frames; the client area here is made
    // large enough for every control, with a small margin.
    client->setFixedSize(clientWidth + 4, clientHeight + 4);
    setCentralWidget(client);
    // Comes after setCentralWidget, because sizeHint() has to take in the client's fixed size.
    if (layout.fixedDialog) {
        setFixedSize(sizeHint());
    }
}

// Gives null for a name the layout does not have; callers have to test for it.
QWidget* QtForm::control(const std::string& name) const {
    auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

QAction* QtForm::action(const std::string& name) const {
    auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

// An unknown name and a control of another kind both give null, as dynamic_cast passes a null
// pointer through.
PictureWidget* QtForm::picture(const std::string& name) const {
    return dynamic_cast<PictureWidget*>(control(name));
}

// Actions are looked up first, so a menu entry hides a button of the same name. An unknown name
// connects nothing, and a second call for a name adds a handler instead of replacing the first.
void QtForm::onClick(const std::string& name, std::function<void()> fn) {
    if (QAction* entry = action(name)) {
        connect(entry, &QAction::triggered, this, [fn] { fn(); });
    } else if (auto* button = qobject_cast<QPushButton*>(control(name))) {
        connect(button, &QPushButton::clicked, this, [fn] { fn(); });
    }
}

// With caption "Map", place "Aso", file "a.mem" and datum "X", the title is "Map - Aso (a.mem,
// X)"; without a datum it ends in "(a.mem)". It starts from the layout's caption each time, so
// repeated calls do not pile up.
void QtForm::showSheetInTitle(const std::string& place, const std::string& fileName,
                              const std::string& datum) {
    const std::string source = datum.empty() ? fileName : fileName + ", " + datum;
    setWindowTitle(QString::fromStdString(layout_.caption + " - " + place + " (" + source + ")"));
}

void QtForm::onSheetDrop(std::function<void(const std::string& path)> fn) {
    onSheetDropped_ = std::move(fn);
    setAcceptDrops(true);
}

// Qt delivers a drop only where the drag was accepted, so an unsuitable file is turned away while
// it is still being dragged.
void QtForm::dragEnterEvent(QDragEnterEvent* event) {
    if (onSheetDropped_ && droppedSheet(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void QtForm::dropEvent(QDropEvent* event) {
    std::optional<QString> path = onSheetDropped_ ? droppedSheet(event->mimeData()) : std::nullopt;
    if (!path) {
        return;
    }
    event->acceptProposedAction();
    // The queued call runs after this event has returned to the event loop. The path is copied
    // because the mime data belongs to the event, and Qt discards the call if the form is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [this, chosen = path->toStdString()] { onSheetDropped_(chosen); },
        Qt::QueuedConnection);
}

// onClosed runs while the window still exists, and it cannot refuse: the event is accepted
// whatever it does.
void QtForm::closeEvent(QCloseEvent* event) {
    if (onClosed) {
        onClosed();
    }
    event->accept();
}

}  // namespace ui
