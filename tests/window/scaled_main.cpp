#include <gtest/gtest.h>

#include <QApplication>

#include <string_view>

// Runs the tests offscreen at the scale given as "--scale=1.25" (100 %
// without it), as a screen set to that scale would show the window.
int main(int argc, char** argv) {
    constexpr std::string_view kScale = "--scale=";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(kScale))
            qputenv("QT_SCALE_FACTOR", argv[i] + kScale.size());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
