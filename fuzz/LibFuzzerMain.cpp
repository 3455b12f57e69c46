// The libFuzzer entry of one target; VELMORA_FUZZ_TARGET names it.
#include <QApplication>

#include "FuzzTargets.h"
#include "RememberingStyle.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit the fuzzer ends the process with windows and statics about.
    static const auto *const app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    QApplication::setStyle(new RememberingStyle()); // the application owns it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return FuzzTargets::VELMORA_FUZZ_TARGET(data, size);
}
