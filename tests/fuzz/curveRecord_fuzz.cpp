// Reads a stored curve record from arbitrary bytes: the first byte picks the record level
// (0 and 4 are unknown levels), the rest is the HyperFile stream. Whatever reads must be
// writable and read back, and describing, querying and evaluating it must stay defined.
#include <cstddef>
#include <cstdint>

#include "cinemaPlugin/curveDataType.h"
#include "host/files/description.h"
#include "host/files/hyperFile.h"
#include "host/interface/console.h"
#include "host/standin/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const LONG level = data[0] % 5;
    HyperFile hf;
    hf.standinSetBytes(data + 1, size - 1);
    CurveDataTypeClass cls;
    CustomDataType* d = cls.AllocData();
    if (!d) return 0;
    if (cls.ReadData(d, &hf, level)) {
        const CurveDataType& c = *static_cast<CurveDataType*>(d);
        if (c.getCvCount() > static_cast<unsigned int>(CURVE_RECORD_MAX_VERTICES)) __builtin_trap();
        HyperFile out;
        if (!cls.WriteData(d, &out)) __builtin_trap();
        CustomDataType* back = cls.AllocData();
        if (back && !cls.ReadData(back, &out, 3)) __builtin_trap();
        cls.FreeData(back);

        Description desc;
        LONG flags = 0;
        cls._GetDescription(d, desc, flags, BaseContainer(), nullptr);
        for (const Description::Entry& e : desc.standinEntries()) {
            GeData value;
            flags = 0;
            cls.GetParameter(d, e.id, value, flags);
        }
        for (double u = -0.25; u <= 1.25; u += 0.125) c.evaluate(u);
    }
    cls.FreeData(d);
    standin::clearConsole();
    return 0;
}
