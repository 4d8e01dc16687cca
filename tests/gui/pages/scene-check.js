// Whether the web view can decode the sign-in scene's clip: H.264 (High profile) in MP4, muted.
const bridge = window.__KAVRION__;
const clip = document.querySelector("video");
bridge.invoke("report", { results: { mp4: clip.canPlayType('video/mp4; codecs="avc1.640028"') } });
