#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <functional>

class QQmlEngine;

// The app's start-up for Qt Quick tests: Material style, the stores in a fresh folder, the translations
// and the start-up registrations, the QML import path; `extra` registers test-only types.
class QuickTestSetup : public QObject {
    Q_OBJECT
public:
    explicit QuickTestSetup(std::function<void()> extra = {});

public Q_SLOTS:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);
    void cleanupTestCase();

private:
    std::function<void()> extra_;
    QTemporaryDir dir_;
};

// Runs the QML test files of `sourceDir` in a widgets application (charts need one).
int runQuickTests(int argc, char** argv, const char* name, const char* sourceDir,
                  std::function<void()> extra = {});
