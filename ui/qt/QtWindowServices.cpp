/*
 * Carries out what a program's logic asks of its windows by name: texts, dialogs, printing,
 * progress and second windows. The main form is set from outside and not owned here. Second
 * windows come from registered factories when first shown, are listed in open_ while they exist
 * for the program, and are deleted by Qt on closing. The dialogs schedule a repaint of the
 * pictures before they open, since they run in the middle of a handler and would otherwise stand
 * over old pictures.
 */
#include "ui/qt/QtWindowServices.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "ui/qt/ScreenPlacement.h"

namespace ui {

namespace {

// The length is passed because a string_view need not end in a zero byte.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "description|pattern|description|pattern" or a bare pattern, as Qt name filters.
QStringList nameFilters(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    if (parts.size() == 1) {
        return {parts.front()};
    }
    QStringList filters;
    // "Maps (*.mem;*.zip)|*.mem;*.zip" becomes "Maps (*.mem *.zip)": the description loses its own
    // bracket, and the patterns are separated by spaces as Qt expects. A last description without
    // a pattern is dropped.
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        QString description = parts[k];
        qsizetype bracket = description.lastIndexOf('(');
        // A description that is nothing but a bracket is kept, as cutting it would leave no text.
        if (bracket > 0 && description.endsWith(')')) {
            description.truncate(bracket);
        }
        filters << description.trimmed() + " (" + parts[k + 1].replace(';', ' ') + ")";
    }
    return filters;
}

}  // namespace

// form must not be null: its onClosed is set at once, replacing any handler it had.
void QtWindowServices::setMainForm(QtForm* form) {
    main_ = form;
    // Closing the main window, by its close box or by quit(), ends the program with every window
    // it opened.
    main_->onClosed = [this] {
        closeSecondWindows();
        QApplication::quit();
    };
}

void QtWindowServices::closeSecondWindows() {
    // Closed by the program: a window's own close handler is for the user's close box.
    for (auto& [name, f] : std::exchange(open_, {})) {
        f->onClosed = nullptr;
        f->close();
    }
}

// Registering a name again replaces its factory for the next showing; a window already open stays
// as it is.
void QtWindowServices::registerWindow(const std::string& name, FormFactory factory) {
    factories_[name] = std::move(factory);
}

// The main form answers to its layout's name, a second window to the name it was shown under. A
// window that is registered but not open gives null.
QtForm* QtWindowServices::form(const std::string& name) const {
    if (main_ && name == main_->layout().name) {
        return main_;
    }
    auto found = open_.find(name);
    return found == open_.end() ? nullptr : found->second;
}

// "Form2.Text1" is split at the first dot into the window "Form2" and its control "Text1"; a name
// without a dot is looked up on the main form.
QWidget* QtWindowServices::findControl(std::string_view name) const {
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return main_ ? main_->control(std::string(name)) : nullptr;
    }
    QtForm* owner = form(std::string(name.substr(0, dot)));
    return owner ? owner->control(std::string(name.substr(dot + 1))) : nullptr;
}

// Menu entries are found on the main form only, and a dot in the name is not split.
QAction* QtWindowServices::findAction(std::string_view name) const {
    return main_ ? main_->action(std::string(name)) : nullptr;
}

// The busy state is cleared before the message, so a handler that failed halfway does not leave
// the wait cursor behind. Exceptions not derived from std::exception pass through. The pictures
// are refreshed after a failure too, as the handler may already have changed them.
void QtWindowServices::runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        setBusy(false);
        messageBox(failure.what(), MessageButtons::ok, false, MessageTitle::none());
    }
    refreshPictures();
}

void QtWindowServices::refreshPictures() {
    for (QtForm* f : {main_}) {
        if (f) {
            for (auto& [name, widget] : f->controls()) {
                if (dynamic_cast<PictureWidget*>(widget)) {
                    // update() only schedules a paint, and Qt merges several requests, so calling
                    // this after each handler costs little.
                    widget->update();
                }
            }
        }
    }
    for (auto& [name, f] : open_) {
        for (auto& [controlName, widget] : f->controls()) {
            if (dynamic_cast<PictureWidget*>(widget)) {
                widget->update();
            }
        }
    }
}

void QtWindowServices::setOpenDialogFolder(std::function<std::string()> folder) {
    openDialogFolder_ = std::move(folder);
}

// An unknown name, or a control of another kind, is ignored. The cursor goes back to 0 because
// setText leaves it at the end, which would scroll a long text out of view.
void QtWindowServices::setText(std::string_view control, std::string_view text) {
    QWidget* widget = findControl(control);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        box->setText(qs(text));
        box->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(qs(text));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(qs(text));
    }
}

void QtWindowServices::setVisible(std::string_view control, bool visible) {
    if (QWidget* widget = findControl(control)) {
        widget->setVisible(visible);
    }
}

// Menu entries come first, so an entry of the main form is switched rather than a control of the
// same name.
void QtWindowServices::setEnabled(std::string_view control, bool enabled) {
    if (QAction* action = findAction(control)) {
        action->setEnabled(enabled);
    } else if (QWidget* widget = findControl(control)) {
        widget->setEnabled(enabled);
    }
}

int QtWindowServices::messageBox(std::string_view text, MessageButtons buttons, bool questionIcon,
                                 const MessageTitle& title) {
    refreshPictures();
    QMessageBox box(main_);
    box.setText(qs(text));
    box.setWindowTitle(title.value ? qs(*title.value) : QApplication::applicationName());
    box.setIcon(questionIcon ? QMessageBox::Question : QMessageBox::NoIcon);
    switch (buttons) {
        case MessageButtons::ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::okCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            // Escape and the box's close button then count as pressing this button.
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MessageButtons::yesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    box.exec();
    // May be null if no button was pressed; standardButton then gives NoButton and the default
    // branch answers.
    QAbstractButton* clicked = box.clickedButton();
    switch (box.standardButton(clicked)) {
        case QMessageBox::Ok:
            return kOk;
        case QMessageBox::Yes:
            return kYes;
        case QMessageBox::No:
            return kNo;
        default:
            // Closing the box counts as its negative answer.
            return buttons == MessageButtons::yesNo ? kNo
                   : buttons == MessageButtons::ok  ? kOk
                                                    : kCancel;
    }
}

// Cancelling and accepting an empty text both give an empty string, so a caller cannot tell them
// apart.
std::string QtWindowServices::inputBox(std::string_view prompt) {
    refreshPictures();
    bool accepted = false;
    QString text = QInputDialog::getText(main_, QApplication::applicationName(), qs(prompt),
                                         QLineEdit::Normal, QString(), &accepted);
    return accepted ? text.toStdString() : std::string();
}

std::optional<std::size_t> QtWindowServices::chooseItem(std::string_view prompt,
                                                        const std::vector<std::string>& items) {
    refreshPictures();
    QStringList choices;
    for (const std::string& item : items) {
        choices << qs(item);
    }
    bool accepted = false;
    // The 0 preselects the first item, and false keeps the list from being edited, so the answer
    // is one of the choices.
    const QString chosen = QInputDialog::getItem(main_, QApplication::applicationName(), qs(prompt),
                                                 choices, 0, false, &accepted);
    // The dialog returns a text, which is turned back into its position: of two equal items the
    // first is reported. An empty list gives -1 and so no choice.
    const qsizetype index = choices.indexOf(chosen);
    if (!accepted || index < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

// dialog.FileName is both the name suggested and the result; it is overwritten only when the user
// accepts.
bool QtWindowServices::runFileDialog(CommonDialog& dialog, bool save) {
    refreshPictures();
    QFileDialog box(main_);
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // ExistingFile insists on a file that is there, while saving may name a new one.
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setNameFilters(nameFilters(dialog.Filter));
    // When opening, the folder from the callback goes before InitDir; saving uses InitDir alone.
    // If both are empty, Qt chooses the folder.
    const std::string openFolder = !save && openDialogFolder_ ? openDialogFolder_() : "";
    if (!openFolder.empty()) {
        box.setDirectory(QString::fromStdString(openFolder));
    } else if (!dialog.InitDir.empty()) {
        box.setDirectory(QString::fromStdString(dialog.InitDir));
    }
    // Added to a name typed without an ending.
    if (!dialog.DefaultExt.empty()) {
        box.setDefaultSuffix(QString::fromStdString(dialog.DefaultExt));
    }
    if (!dialog.FileName.empty()) {
        box.selectFile(QString::fromStdString(dialog.FileName));
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return false;
    }
    dialog.FileName = box.selectedFiles().front().toStdString();
    return true;
}

bool QtWindowServices::showOpenDialog(CommonDialog& dialog) {
    return runFileDialog(dialog, false);
}

bool QtWindowServices::showSaveDialog(CommonDialog& dialog) {
    return runFileDialog(dialog, true);
}

// The chosen folder is returned in FileName, as a file would be, and a cancelled dialog leaves
// that field unchanged.
bool QtWindowServices::showFolderDialog(CommonDialog& dialog) {
    refreshPictures();
    QFileDialog box(main_);
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setFileMode(QFileDialog::Directory);
    box.setOption(QFileDialog::ShowDirsOnly);
    if (!dialog.InitDir.empty()) {
        box.setDirectory(QString::fromStdString(dialog.InitDir));
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return false;
    }
    dialog.FileName = box.selectedFiles().front().toStdString();
    return true;
}

// Returns false when the user cancels the print dialog, and throws when printing cannot start, so
// that runHandler can show the message if a handler called this.
bool QtWindowServices::printPages(const PrintJob& job) {
    refreshPictures();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(qs(job.name));
    // Puts the origin at the corner of the paper instead of the printable area, so a page picture
    // covers the whole sheet.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(job.widthMm, job.heightMm), QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, main_);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw std::runtime_error(wording::translate("ui", "プリンタに送れませんでした"));
    }
    // Drawn at 300 dots an inch, or the printer's own where it has fewer: finer than a map's
    // thinnest line, and a page in tens of megabytes, not hundreds.
    const double deviceDotsPerMm = printer.resolution() / 25.4;
    // On a 600-dot printer the device has 23.62 dots per mm and the picture is held to 11.81: a
    // width of 210 mm is about 2480 dots in the picture and is stretched over about 4961 on the
    // device.
    const double dotsPerMm = std::min(deviceDotsPerMm, 300 / 25.4);
    for (int page = 0; page < job.pages; ++page) {
        // The painter starts on the first page, so a new one is begun only between pages;
        // otherwise a blank sheet would come out first.
        if (page > 0) {
            printer.newPage();
        }
        // One page's canvas lives at a time, which keeps memory independent of the page count. The
        // image below borrows its pixels, so the canvas has to stay until drawImage is done.
        const Canvas picture = job.page(page, dotsPerMm);
        const QImage image(reinterpret_cast<const uchar*>(picture.data()), picture.width(),
                           picture.height(), picture.width() * 4, QImage::Format_RGB32);
        painter.drawImage(
            QRectF(0, 0, job.widthMm * deviceDotsPerMm, job.heightMm * deviceDotsPerMm), image);
    }
    painter.end();
    return true;
}

// Qt stacks override cursors, so setting one twice would need two restores. The test keeps at most
// one on the stack and lets runHandler clear the state without knowing whether it was set.
void QtWindowServices::setBusy(bool busy) {
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtWindowServices::setProgressRange(int minimum, int maximum) {
    if (auto* bar = qobject_cast<QProgressBar*>(findControl("ProgressBar1"))) {
        bar->setRange(minimum, maximum);
    }
    // A drawing sets the range as it starts.
    sinceProgressStart_.start();
    // Forgets the paint of an earlier drawing, so the first one here depends only on the time
    // since the start.
    sinceProgressPaint_.invalidate();
}

void QtWindowServices::setProgressValue(int value) {
    auto* bar = qobject_cast<QProgressBar*>(findControl("ProgressBar1"));
    if (!bar) {
        return;
    }
    // QProgressBar paints itself at once whenever its bar or percentage moves: for the 200 steps
    // of a drawing that cost more than the drawing. With its updates held, the new value waits for
    // the window's next paint, after the drawing.
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
    // A drawing long enough to be watched still shows its progress, a few times a second; one of a
    // few milliseconds is never held up by a paint.
    constexpr qint64 kWatchedMilliseconds = 250;
    // With values arriving at 100, 260, 400 and 520 ms, the bar is painted at 260, as the first
    // past 250, and at 520, which is 260 ms later. repaint() draws at once, without waiting for
    // the event loop that the running handler holds up.
    if (sinceProgressStart_.isValid() && sinceProgressStart_.elapsed() >= kWatchedMilliseconds &&
        (!sinceProgressPaint_.isValid() || sinceProgressPaint_.elapsed() >= kWatchedMilliseconds)) {
        bar->repaint();
        sinceProgressPaint_.start();
    }
}

void QtWindowServices::showWindow(std::string_view window, std::optional<int> left) {
    QtForm* existing = form(std::string(window));
    // True for a window about to be built or one given a new left edge; otherwise an open window
    // keeps its position.
    const bool placed = !existing || left;
    if (!existing) {
        auto factory = factories_.find(window);
        if (factory == factories_.end()) {
            return;
        }
        existing = factory->second();
        // Built again at its next showing, so nothing of it outlives its closing.
        existing->setAttribute(Qt::WA_DeleteOnClose);
        // A copy for the close handler, which may run long after the view's text has gone.
        std::string name(window);
        open_[name] = existing;
        // A close handler set by the factory is kept and runs after the window has left open_, so
        // form() already gives null inside it.
        auto previous = existing->onClosed;
        existing->onClosed = [this, name, previous] {
            open_.erase(name);
            if (previous) {
                previous();
            }
        };
    }
    if (left) {
        // A frame top of 0 or less is taken as not placed yet, and the window then starts level
        // with the main window.
        existing->move(*left, existing->frameGeometry().top() > 0 ? existing->frameGeometry().top()
                                                                  : main_->frameGeometry().top());
    }
    // Where the program places a window, all of it is on the screen; a window the user moved
    // stays where the user put it.
    if (placed && main_) {
        keepOnScreen(*existing, *main_);
    }
    // For a window already open, this brings it back to the front.
    existing->show();
    existing->raise();
}

void QtWindowServices::closeWindow(std::string_view window) {
    auto found = open_.find(window);
    if (found == open_.end()) {
        return;
    }
    QtForm* closing = found->second;
    // Taken off the list before it closes, so the window counts as closed from here on and a later
    // showWindow builds a new one.
    open_.erase(found);
    // Closed by the program: the window's own close handler is for the user's close box.
    closing->onClosed = nullptr;
    closing->close();
}

// Gives 0 for a window that is not open, the same as for one at the screen's left edge. Frame
// geometry includes the window's border, which matters when one window is placed beside another.
int QtWindowServices::windowLeft(std::string_view window) {
    QtForm* f = form(std::string(window));
    return f ? f->frameGeometry().left() : 0;
}

int QtWindowServices::windowOuterWidth(std::string_view window) {
    QtForm* f = form(std::string(window));
    return f ? f->frameGeometry().width() : 0;
}

// Closing the main form leads through its closeEvent to the handler from setMainForm, which closes
// the second windows and quits. Without a main form the same two steps are taken directly.
void QtWindowServices::quit() {
    if (main_) {
        main_->close();
    } else {
        closeSecondWindows();
        QApplication::quit();
    }
}

}  // namespace ui
