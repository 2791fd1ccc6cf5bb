#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "ui/FormLayout.h"
#include "ui/qt/PictureWidget.h"

class QAction;

namespace ui {

// A window built from its layout: controls at their pixel positions, the menu bar of a main
// window. Closing it by its close box runs onClosed. Whoever creates it decides its lifetime:
// closing only hides it.
class QtForm : public QMainWindow {
  public:
    // pictures: for each picture control, where its Canvas is found when it is painted.
    QtForm(const FormLayout& layout, std::map<std::string, std::function<Canvas*()>> pictures,
           QWidget* parent = nullptr);

    const FormLayout& layout() const { return layout_; }
    QWidget* control(const std::string& name) const;
    QAction* action(const std::string& name) const;
    PictureWidget* picture(const std::string& name) const;
    const std::map<std::string, QWidget*>& controls() const { return controls_; }
    const std::map<std::string, QAction*>& actions() const { return actions_; }

    // Runs fn when the button is clicked or the menu entry chosen.
    void onClick(const std::string& name, std::function<void()> fn);

    // The caption the layout gives, followed by the place and the file of the sheet in use, and
    // the datum where the sheet was made of a download that names it.
    void showSheetInTitle(const std::string& place, const std::string& fileName,
                          const std::string& datum);

    // From then on the window takes a dropped local file whose name ends in ".mem", or in ".zip"
    // or ".xml" as the agency's downloads do, and hands its path to fn once the drop is over, so
    // the drag's source is not held by fn's questions.
    void onSheetDrop(std::function<void(const std::string& path)> fn);

    std::function<void()> onClosed;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    FormLayout layout_;
    std::map<std::string, QWidget*> controls_;
    std::map<std::string, QAction*> actions_;
    std::function<void(const std::string& path)> onSheetDropped_;
};

}  // namespace ui
