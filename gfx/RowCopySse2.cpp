// The SSE2 row copiers, which every x86-64 processor has.
#include "gfx/RowCopy.h"

#if defined(__x86_64__)

#include "gfx/RowKernels.h"

extern const RowCopier kSse2Rows = {KeyedBlock<Lanes8, Lanes4, Lanes2>,
                                    FillBlock<Lanes8, Lanes4, Lanes2>};

#endif
