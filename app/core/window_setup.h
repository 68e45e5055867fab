#pragma once

class QQuickWindow;

// The desktop window's start-up state: a normal window of fixed start size and minimum, titled,
// shown and focused.
namespace WindowSetup {
constexpr int kWidth = 1000;
constexpr int kHeight = 720;
constexpr int kMinWidth = 600;
constexpr int kMinHeight = 640;
const char* const kTitle = "Velbrook App";

void apply(QQuickWindow* window);
} // namespace WindowSetup
