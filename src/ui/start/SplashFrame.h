#pragma once

#include <QGroupBox>

class Picture;

// The splash beside the login and after it: logo, product name, version and maker. Its caption
// carries the typed-out prompt after a login and the lock notice.
class SplashFrame : public QGroupBox {
  public:
    explicit SplashFrame(QWidget* parent);

    Picture* Image1;

    static constexpr double CaptionPoints = 13.5;
    static constexpr int FinalCaptionPoints = 14;
};
