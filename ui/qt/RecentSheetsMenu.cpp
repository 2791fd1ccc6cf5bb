#include "ui/qt/RecentSheetsMenu.h"

#include <QAction>
#include <QCoreApplication>

#include "sheet/DisplayPath.h"

namespace ui {

RecentSheetsMenu::RecentSheetsMenu(QtForm& main, const SheetHistory& history,
                                   std::function<void(const std::string& path)> open)
    : history_(history), open_(std::move(open)) {
    QMenu* file = main.action("open")->menu();
    QAction* exit = main.action("exit");
    menu_ = new QMenu(QCoreApplication::translate("ui", "最近使った数値地図"), file);
    menu_->setObjectName("recentSheets");
    file->insertMenu(exit, menu_);
    file->insertSeparator(exit);
    refresh();
}

void RecentSheetsMenu::refresh() {
    menu_->clear();
    const std::vector<std::string> sheets = history_.sheets();
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        // The first nine are chosen by their digit; the tenth by its zero. The name is shown as
        // messages show it, its "&" as itself rather than as the mark of a shortcut.
        const QString name = QString::fromStdString(sheet::displayPath(sheets[k]));
        const QString text =
            QString("&%1 %2").arg((k + 1) % 10).arg(QString(name).replace("&", "&&"));
        QAction* entry = menu_->addAction(text);
        QObject::connect(entry, &QAction::triggered, menu_,
                         [this, path = sheets[k]] { open_(path); });
    }
    menu_->setEnabled(!sheets.empty());
}

}  // namespace ui
