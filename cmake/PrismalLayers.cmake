# SPDX-License-Identifier: MIT
# The program's libraries form a plain layering: each may use only libraries of lower layers,
# never one of its own layer or above. Layers, from the bottom:
#   0  prismal_core                 the colour core: the standard library only
#   1  prismal_scheme_model         the page scheme and its tag, toolkit-free
#   1  prismal_formats              CSS Color 4 notations and code literals, toolkit-free
#   1  prismal_print                print colour through ICC profiles (LittleCMS), toolkit-free
#   1  prismal_history              the history of colours used, toolkit-free
#   1  prismal_palette_model        palettes and their file formats, toolkit-free
#   2  prismal_storage              the history's file and the settings (Qt Core)
#   2  prismal_platform             the windowing system and the desktop
#   2  prismal_displayprobe         whether there is a display at all, before Qt is asked
#   2  prismal_forms                what every window shares
#   2  prismal_formatsettings       the user's output templates in the settings (Qt Core)
#   2  prismal_palette_store        the user's palettes on disk
#   2  prismal_extract              the palette of an image, toolkit-free (its colour maths is
#                                   a sibling at layer 1 until the colour model moves below)
#   3  prismal_scheme               the scheme's preview
#   3  prismal_cli                  the command line
#   3  prismal_session              the models of a run, handed to the windows
#   3  prismal_imagefile            images read from files within bounds, and their palettes
#   4  prismal_mainwin              the main window and its dialogs
#   4  prismal_picker               the screen colour picker
#   4  prismal_startup_ui           splash, About, artwork
#   4  prismal_printwin             the Print Colour window and its entries on the main window
#   4  prismal_colours              the Colours window: history and palettes
#   5  prismal_startup              the start-up order
#   6  prismal_gui                  the windows' module, which the program loads to open them
#   6  prismal                      the program
set(PRISMAL_LAYERS
    prismal_core=0 prismal_scheme_model=1 prismal_formats=1 prismal_print=1 prismal_history=1
    prismal_palette_model=1 prismal_platform=2 prismal_displayprobe=2 prismal_storage=2
    prismal_forms=2 prismal_formatsettings=2 prismal_palette_store=2 prismal_extract=2
    prismal_scheme=3 prismal_imagefile=3
    prismal_cli=3 prismal_session=3 prismal_mainwin=4 prismal_picker=4 prismal_startup_ui=4
    prismal_printwin=4 prismal_colours=4 prismal_startup=5 prismal_gui=6 prismal=6)

function(prismal_layer_of target out)
    set(${out} "" PARENT_SCOPE)
    foreach(entry IN LISTS PRISMAL_LAYERS)
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 name)
        list(GET pair 1 layer)
        if(name STREQUAL target)
            set(${out} ${layer} PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# Run once every target is declared, so that no later target_link_libraries() slips past it.
# A prismal_ library that a layered one uses must have a layer itself.
function(prismal_check_layers)
    foreach(entry IN LISTS PRISMAL_LAYERS)
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 target)
        list(GET pair 1 layer)
        if(NOT TARGET ${target})
            continue()
        endif()
        set(used)
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(linked ${target} ${property})
            if(linked)
                list(APPEND used ${linked})
            endif()
        endforeach()
        foreach(dependency IN LISTS used)
            # Qt's resource objects (qt_add_resources) belong to the library that holds them.
            if(NOT dependency MATCHES "^prismal_" OR dependency MATCHES "_resources_[0-9]+$")
                continue()
            endif()
            prismal_layer_of(${dependency} dependency_layer)
            if(dependency_layer STREQUAL "")
                message(FATAL_ERROR "${dependency} (used by ${target}) has no layer in PRISMAL_LAYERS")
            endif()
            if(NOT dependency_layer LESS layer)
                message(FATAL_ERROR "${target} (layer ${layer}) must not use ${dependency} "
                                    "(layer ${dependency_layer}): libraries use only lower layers")
            endif()
        endforeach()
    endforeach()
endfunction()
