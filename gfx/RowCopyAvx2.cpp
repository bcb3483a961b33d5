// The AVX2 row copiers; built with AVX2 enabled for this file alone and used
// only where the processor reports it.
#include "gfx/RowCopy.h"

#if defined(__x86_64__)

#include "gfx/RowKernels.h"

extern const RowCopier kAvx2Rows = {KeyedBlock<Lanes16, Lanes8, Lanes4, Lanes2>,
                                    FillBlock<Lanes16, Lanes8, Lanes4, Lanes2>};

#endif
