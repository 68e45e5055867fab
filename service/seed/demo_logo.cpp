/*
 * Colours each pixel from its coordinates alone, testing meadow first, then sun, then sky.
 */
#include "demo_logo.h"

#include <cmath>

namespace velbrook::service {

QImage demoLogo() {
    constexpr int kSize = 256;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSize; ++x) {
            const double horizon = 170.0 + 14.0 * std::sin(x / 40.0);
            const double sunDistance = std::hypot(x - 180.0, y - 80.0);
            QRgb colour;
            if (y > horizon) {
                // The meadow darkens downwards, and shade stays below 30 so no channel drops under
                // zero: at x = 0, y = 255 it is 30 * 85 / 87, cut to 29, giving 41, 121, 46.
                const int shade = int(30.0 * (y - horizon) / (kSize - horizon + 1.0));
                colour = qRgb(70 - shade, 150 - shade, 60 - shade / 2);
            } else if (sunDistance < 34.0) {
                colour = qRgb(250, 210, 70);
            } else {
                const int shade = int(90.0 * y / horizon);
                colour = qRgb(110 + shade, 170 + shade / 2, 235);
            }
            line[x] = colour;
        }
    }
    return image;
}

} // namespace velbrook::service
