#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "FormLayout.h"
#include "PictureWidget.h"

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

    std::function<void()> onClosed;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    FormLayout layout_;
    std::map<std::string, QWidget*> controls_;
    std::map<std::string, QAction*> actions_;
};

}  // namespace ui
