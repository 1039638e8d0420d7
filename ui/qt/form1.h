// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <memory>

namespace tombwright::ui::qt {

namespace Ui {
class Form1;
}
class Form1Controls;

// The main window: the inputs of a grave change, its three buttons and the status bar.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // Builds the controls from form1.ui, fills Combo1 and runs load(). Closing the window
    // destroys it.
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The chooser's way back: Text1 gets the directory and the file name joined as they come,
    // and "Change My Grave!" becomes usable.
    void openFile(const QString& daDir, const QString& daFile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void command1Click();

    std::unique_ptr<Ui::Form1> ui_;
    std::unique_ptr<Form1Controls> controls_;
};

} // namespace tombwright::ui::qt
