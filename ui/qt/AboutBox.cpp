/*
 * Appends a help menu with one entry to a window's menu bar; choosing the entry shows a box with
 * the program, its version, its licence and the source of its data.
 */
#include "ui/qt/AboutBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMessageBox>

namespace ui {

void addAboutMenu(QtForm& main, const QString& program, const QString& summary) {
    QMenu* help = main.menuBar()->addMenu(QCoreApplication::translate("ui", "ヘルプ"));
    help->setObjectName("help");
    QAction* about = help->addAction(QCoreApplication::translate("ui", "バージョン情報"));
    about->setObjectName("about");
    // The three-argument arg() fills %1 to %3 in one pass, so a "%1" inside summary stays as it
    // is. The box shows rich text, so summary is read as markup.
    const QString text =
        QCoreApplication::translate(
            "ui",
            "<b>%1 %2</b><p>%3</p>"
            "<p>ライセンス: MITライセンス（Copyright © 2026 tolmarの開発者）。自由に使い、複製し、"
            "改変し、配布できます。無保証です。条文はパッケージのcopyrightファイルにあります。</p>"
            "<p>データ: 国土地理院の数値地図（標高）の形式のファイルを読みます。"
            "同梱のサンプルは地形を合成したもので、実測のデータではありません。</p>")
            .arg(program, TOLMAR_VERSION, summary);
    // text is captured by value because the connection outlives this call; with main as its
    // context, the connection ends with main.
    QObject::connect(about, &QAction::triggered, &main, [&main, text] {
        QMessageBox::about(&main, QCoreApplication::translate("ui", "バージョン情報"), text);
    });
}

}  // namespace ui
