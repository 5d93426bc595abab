# Every JUCE module is compiled exactly once, into tambrix_juce. All other
# targets link it and see the module headers and definitions through its
# interface; none of them links a juce:: module target itself.

pkg_check_modules(TAMBRIX_CODECS REQUIRED IMPORTED_TARGET
    flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib)
pkg_check_modules(TAMBRIX_SYSTEM REQUIRED IMPORTED_TARGET
    libcurl alsa jack freetype2 fontconfig x11 xext xrandr xinerama xcursor)
pkg_check_modules(TAMBRIX_FFTW REQUIRED IMPORTED_TARGET fftw3f)
pkg_check_modules(TAMBRIX_LZ4 REQUIRED IMPORTED_TARGET liblz4)
# The web panel: JUCE compiles its browser against these headers but loads the
# libraries itself at run time, so neither the plug-in nor any program maps
# them until a panel starts. Only the one unit that includes them sees them.
pkg_check_modules(TAMBRIX_WEBKIT REQUIRED webkit2gtk-4.0 gtk+-x11-3.0)
# Sample files from outside are decoded by libsndfile, not JUCE's readers.
pkg_check_modules(TAMBRIX_SNDFILE REQUIRED IMPORTED_TARGET sndfile)

add_library(tambrix_juce STATIC)

target_link_libraries(tambrix_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        PkgConfig::TAMBRIX_CODECS
        PkgConfig::TAMBRIX_SYSTEM
        fftw3f_threads
        PkgConfig::TAMBRIX_FFTW
        Threads::Threads
        ${CMAKE_DL_LIBS}
        rt)

target_compile_definitions(tambrix_juce PUBLIC
    JUCE_STANDALONE_APPLICATION=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_DARK_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_WEB_BROWSER=1
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_ALSA=1
    JUCE_JACK=1
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_INCLUDE_FLAC_CODE=0
    JUCE_INCLUDE_OGGVORBIS_CODE=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_DSP_USE_STATIC_FFTW=1
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_AU=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_compile_options(tambrix_juce PRIVATE -w)

# Re-export what the module targets gave tambrix_juce privately.
target_include_directories(tambrix_juce SYSTEM INTERFACE
    $<TARGET_PROPERTY:tambrix_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(tambrix_juce INTERFACE
    $<TARGET_PROPERTY:tambrix_juce,COMPILE_DEFINITIONS>)

set_target_properties(tambrix_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The JACK client is named after the program (JUCE would say "JUCEJack"):
# only the device module's unit needs to know.
set_property(SOURCE "${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp"
    TARGET_DIRECTORY tambrix_juce APPEND PROPERTY COMPILE_DEFINITIONS JUCE_JACK_CLIENT_NAME="Tambrix")

set_property(SOURCE "${JUCE_MODULES_DIR}/juce_gui_extra/juce_gui_extra.cpp"
    TARGET_DIRECTORY tambrix_juce APPEND PROPERTY INCLUDE_DIRECTORIES ${TAMBRIX_WEBKIT_INCLUDE_DIRS})
