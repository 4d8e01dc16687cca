// The lineup card's surface. It keeps the document transparent around its own content.
export function CardPage() {
    return <main className="card-stage" />;
}
