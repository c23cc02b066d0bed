#pragma once

#include <QGroupBox>

// A book's detail frame. Without a caption its border is drawn where a captioned frame's is: in
// line with its section's border, so that the section's line neither crosses it nor leaves it
// standing out above.
class DetailFrame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
