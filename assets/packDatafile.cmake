# Packs the generated pictures and sounds into the datafile: the pictures first, then the
# sounds, each in file-name order, which the generator's numeric prefixes make the order
# of the game's indices. Run as
#   cmake -DDAT=<dat tool> -DSTAGE=<generated folder> -DDATAFILE=<out.dat> -P packDatafile.cmake
set(picture_count 24)
set(sound_count 5)

file(GLOB pictures "${STAGE}/*.bmp")
file(GLOB sounds "${STAGE}/*.wav")
list(SORT pictures)
list(SORT sounds)
list(LENGTH pictures found_pictures)
list(LENGTH sounds found_sounds)
if(NOT found_pictures EQUAL picture_count OR NOT found_sounds EQUAL sound_count)
  message(FATAL_ERROR "expected ${picture_count} pictures and ${sound_count} sounds in ${STAGE}, "
                      "found ${found_pictures} and ${found_sounds}")
endif()

# -n0 keeps the order of adding, -c1 compresses each object on its own (the game checks the
# file and loads it twice at every start: that unpacks faster than one stream over the whole
# file, and the file stays small; docs/performance.md has the figures), -s1 drops the
# grabber's file paths and dates so that every build writes the same file.
file(REMOVE ${DATAFILE})
execute_process(COMMAND ${DAT} -a -n0 -c1 -s1 -bpp 32 -t BMP ${DATAFILE} ${pictures}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dat could not add the pictures:\n${output}")
endif()
execute_process(COMMAND ${DAT} -a -n0 -c1 -s1 -t SAMP ${DATAFILE} ${sounds}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dat could not add the sounds:\n${output}")
endif()
