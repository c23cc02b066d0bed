#pragma once

#include <QLabel>

struct AppServices;

// The link to the maker's web site below the sections: the address from the settings, in blue
// and underlined. A click, or Enter or Space once it has the focus, opens it in the user's
// browser.
class MakerLink : public QLabel {
    Q_OBJECT
  public:
    MakerLink(AppServices& services, QWidget* parent);

  public slots:
    void Label48_Click();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    AppServices& services_;
};
