#pragma once

#include <string_view>

namespace kavrion::embedded_workspaces {

// Evaluated in a workspace view's top document when the user can no longer see it. Visits the
// window and its frames down to four levels below it, each window on its own guard (a cross-origin
// frame simply ends its branch): releases a pointer lock, and on the first pause of a window pauses
// what plays and remembers it in __kavrionDesktopMedia. One capture-phase "play" listener per
// document stops anything the page starts while it stays hidden. A second pause does not rescan.
inline constexpr std::string_view media_pause_script
    = "(()=>{const visit=(w,depth)=>{if(depth>4)return;try{const d=w.document;"
      "if(d.pointerLockElement)d.exitPointerLock();"
      "let m=w.__kavrionDesktopMedia;"
      "if(!m){m={hidden:false,playing:new Set()};w.__kavrionDesktopMedia=m;"
      "d.addEventListener('play',(e)=>{const t=e.target;"
      "if(m.hidden&&t&&typeof t.pause==='function'){m.playing.add(t);t.pause();}},true);}"
      "if(!m.hidden){m.hidden=true;"
      "for(const el of d.querySelectorAll('video,audio')){if(!el.paused&&!el.ended){m.playing.add(el);el.pause();}}}"
      "for(const f of d.querySelectorAll('iframe')){if(f.contentWindow)visit(f.contentWindow,depth+1);}"
      "}catch(_){}};visit(window,0);})();";

// Its counterpart when the view is seen again: every window that was paused plays again what it
// remembered and is still in a document, swallowing a play the page's rules refuse, and forgets it.
// A window that was not paused is left as it is.
inline constexpr std::string_view media_resume_script
    = "(()=>{const visit=(w,depth)=>{if(depth>4)return;try{const d=w.document;"
      "const m=w.__kavrionDesktopMedia;"
      "if(m&&m.hidden){m.hidden=false;"
      "for(const el of m.playing){if(!el.isConnected)continue;"
      "try{const p=el.play();if(p&&typeof p.catch==='function')p.catch(()=>{});}catch(_){}}"
      "m.playing.clear();}"
      "for(const f of d.querySelectorAll('iframe')){if(f.contentWindow)visit(f.contentWindow,depth+1);}"
      "}catch(_){}};visit(window,0);})();";

}
