# Fills in the manual page at build time: TEMPLATE with the release's
# version and date, and its OPTIONS section from the file OPTIONS, into
# OUTPUT.
file(READ ${OPTIONS} SKYFALL_OPTIONS)
string(STRIP "${SKYFALL_OPTIONS}" SKYFALL_OPTIONS)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
