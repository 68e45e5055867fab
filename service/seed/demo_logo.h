#pragma once

#include <QImage>

namespace velbrook::service {

// The demo farm's logo: a drawn meadow under a sky with a sun, 256 x 256, the same on every run.
QImage demoLogo();

} // namespace velbrook::service
