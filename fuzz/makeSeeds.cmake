# Makes the fuzz targets' seed corpus at build time with the project's own tools: gamehost
# records a game headless, korvath-lab plays a small study in two shards, Allegro's dat packs
# the shipped datafile and a tiny one, and seedMaker writes what the launcher's classes save.
# Run as: cmake -DGAMEHOST=.. -DLAB=.. -DDAT=.. -DSEEDMAKER=.. -DGAME_DIR=.. -DICON_DIR=..
#         -DOUT=.. -P makeSeeds.cmake
set(work ${OUT}.making)
file(REMOVE_RECURSE ${work} ${OUT})
foreach(target replayReader settings scoreTable datafile lzss labStudy labWaves labMerge windowIcon)
  file(MAKE_DIRECTORY ${work}/${target})
endforeach()
file(MAKE_DIRECTORY ${work}/home ${work}/pieces ${work}/launcher)

function(run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${work}/home XDG_CONFIG_HOME=${work}/home
                          ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "making the fuzz seeds: '${ARGN}' failed (${status}): ${output}")
  endif()
endfunction()

# Recordings: the shipped attract demo, a game recorded headless, the lab's best and worst.
file(COPY ${GAME_DIR}/demo.rec DESTINATION ${work}/replayReader)
run(${GAMEHOST} --headless --no-title --seed 3 --frames 900 --set Volume=OFF
    --record ${work}/replayReader/headless.rec)

# A study of four idle games cut off in their second wave, in two shards.
foreach(shard 0 1)
  run(${LAB} --bot idle --games 4 --seed 5 --jobs 1 --limit-updates 8000 --shard ${shard}/2
      --out ${work}/lab/shard-${shard})
  set(s ${work}/lab/shard-${shard})
  run(${SEEDMAKER} join ${work}/labStudy/shard-${shard}.txt study.txt=${s}/study.txt games.csv=${s}/games.csv)
  file(COPY_FILE ${s}/waves.csv ${work}/labWaves/shard-${shard}.csv)
  set(merge_parts ${merge_parts} shard-${shard}/study.txt=${s}/study.txt shard-${shard}/games.csv=${s}/games.csv
      shard-${shard}/waves.csv=${s}/waves.csv shard-${shard}/best.rec=${s}/best.rec
      shard-${shard}/worst.rec=${s}/worst.rec)
endforeach()
file(COPY_FILE ${work}/lab/shard-0/best.rec ${work}/replayReader/lab-best.rec)
run(${SEEDMAKER} join ${work}/labMerge/two-shards.txt ${merge_parts})

# What the launcher saves.
run(${SEEDMAKER} launcher ${work}/launcher)
file(COPY_FILE ${work}/launcher/settings/gamehost.cfg ${work}/settings/gamehost.cfg)
file(COPY_FILE ${work}/launcher/scoreTable/scores.txt ${work}/scoreTable/scores.txt)

# Datafiles: the shipped one (each object packed), the same packed whole, and a tiny one
# with the game's 24 pictures and 5 sounds in each of dat's three packings.
file(COPY_FILE ${GAME_DIR}/korvath.dat ${work}/datafile/korvath.dat)
file(COPY_FILE ${GAME_DIR}/korvath.dat ${work}/datafile/korvath-whole.dat)
run(${DAT} -c2 ${work}/datafile/korvath-whole.dat)
run(${SEEDMAKER} pieces ${work}/pieces)
file(GLOB pictures ${work}/pieces/*.bmp)
file(GLOB sounds ${work}/pieces/*.wav)
list(SORT pictures)
list(SORT sounds)
foreach(packing 0 1 2)
  set(tiny ${work}/datafile/tiny-c${packing}.dat)
  run(${DAT} -a -c${packing} -bpp 24 -t BMP ${tiny} ${pictures})
  run(${DAT} -a -c${packing} -t SAMP ${tiny} ${sounds})
endforeach()

# LZSS streams: the tiny datafile's whole, and the start of the shipped one's.
run(${SEEDMAKER} lzss ${work}/lzss/tiny.lzss ${work}/datafile/tiny-c2.dat 100000)
run(${SEEDMAKER} lzss ${work}/lzss/korvath-start.lzss ${work}/datafile/korvath-whole.dat 3000)

# Icons: the shipped one, and one drawn for desktops.
file(COPY_FILE ${GAME_DIR}/korvath.bmp ${work}/windowIcon/korvath.bmp)
file(COPY_FILE ${ICON_DIR}/korvath-48.bmp ${work}/windowIcon/korvath-48.bmp)

# Only the seeds stay: the work folders go, and the corpus appears whole or not at all.
file(REMOVE_RECURSE ${work}/home ${work}/pieces ${work}/launcher ${work}/lab)
file(RENAME ${work} ${OUT})
