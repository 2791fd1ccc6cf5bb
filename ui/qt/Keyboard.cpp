/*
 * Gives menu entries and dialogs their keys, so that a key takes the same path as a click or the
 * close box.
 */
#include "ui/qt/Keyboard.h"

#include <QAction>
#include <QPushButton>
#include <QShortcut>

namespace ui {

void addFileShortcuts(QtForm& main) {
    const std::pair<const char*, const char*> shortcuts[] = {
        {"fopen", "Ctrl+O"}, {"savefile", "Ctrl+S"}, {"exit", "Ctrl+Q"}};
    for (auto [entry, keys] : shortcuts) {
        // An entry the window lacks is skipped.
        if (QAction* action = main.action(entry)) {
            action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        }
    }
}

// QtForm is a QMainWindow, not a QDialog, so Qt gives it no default button and no Escape of its
// own. defaultButton has to name a push button; while that is disabled, the keys do nothing.
void addDialogKeys(QtForm& dialog, const std::string& defaultButton) {
    auto* button = qobject_cast<QPushButton*>(dialog.control(defaultButton));
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QObject::connect(new QShortcut(QKeySequence(key), &dialog), &QShortcut::activated, button,
                         &QPushButton::click);
    }
    // close() leads to QtForm::closeEvent, so onClosed runs here too.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &dialog), &QShortcut::activated,
                     &dialog, &QWidget::close);
}

}  // namespace ui
