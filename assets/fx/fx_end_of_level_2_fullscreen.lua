-- A reception ends well in the barn, over the whole screen: fireworks and the caption.
dofile("fx/effect_parts.lua")
sfx_list = ReceptionEndFullScreen()
